// Feeds arbitrary bytes to the menu and dialog template readers, as a forged resource file
// would hand them over.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/resources/DialogTemplate.h"
#include "platform/resources/MenuTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string reason;
    resources::MenuTemplate menu;
    resources::ParseMenuTemplate(data, size, menu, &reason);
    DialogTemplate dialog;
    ParseDialogTemplate(data, size, &dialog, &reason);
    return 0;
}
