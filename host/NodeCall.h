// The shared preamble of the host's calls about one node of the product model, for the view and
// its node services alike.
#pragma once

#include <optional>

#include "host/ProductModel.h"
#include "platform/base/HResult.h"

namespace host {

// A call about one node of the model, once it is logged: the planned failure, E_POINTER
// without the slot for the answer, E_INVALIDARG for a key the model does not hold, and
// otherwise what `answer` makes of the node.
template <class Answer>
HRESULT AboutNode(std::optional<HRESULT> failure, bool slotGiven, const ProductModel& model,
                  ULONG key, Answer answer) {
    if (failure) {
        return *failure;
    }
    if (!slotGiven) {
        return E_POINTER;
    }
    const ModelNode* found = model.Find(key);
    if (found == nullptr) {
        return E_INVALIDARG;
    }
    return answer(*found);
}

}  // namespace host
