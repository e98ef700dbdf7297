// The inset image command: the image file chosen in the open dialog, loaded through the image
// library and kept with its size for the inset image tool; a file that cannot be shown is told
// to the person and leaves no image file, so the tool stays inactive.
#include "hostapi/ZAfxMessageBox.h"
#include "image/core/ImageHandle.h"
#include "markup/AnnovexManager.h"
#include "module/common/ModuleStrings.h"
#include "platform/mfc/FileDialog.h"
#include "res/resource.h"

using module_common::FormatModuleString;
using module_common::LoadModuleString;

void AnnovexManager::ChooseInsetImage() {
    const CZELString filter =
        LoadModuleString(IDS_INSET_IMAGE_FILTER) + "|*.png;*.jpg;*.bmp;*.gif;*.tif||";
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_OVERWRITEPROMPT, filter, nullptr);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const CZELString path = dialog.GetPathName();
    insetImageFile_ = path;

    FileImage image(path);
    CZELString message;
    if (image.buffer != nullptr) {
        // An image without a pixel in it (a GIF without an image block loads as 0 x 0) cannot
        // be scaled to the drawn rectangle, so it is refused like one that is not RGB.
        if (image.ConvertTo(kLayoutRgb) && image.buffer->width > 0 && image.buffer->height > 0) {
            insetImageSize_ = SIZE{image.buffer->width, image.buffer->height};
        } else {
            message = LoadModuleString(IDS_INSET_IMAGE_NOT_RGB);
        }
    } else {
        message = FormatModuleString(IDS_INSET_IMAGE_NOT_OPENED, static_cast<LPCSTR>(path));
    }
    if (!message.IsEmpty()) {
        ZAfxMessageBox(message, 0, 0);
        insetImageFile_.Empty();
    }
}
