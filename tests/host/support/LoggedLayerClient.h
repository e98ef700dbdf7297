// The layer client's notifications for a test double that takes ILayerClient: each one logged
// with its arguments and answered by the double's own answer, one definition for the host
// tests' layer client double and the module tests' markup manager double.
#pragma once

#include "hostapi/host/LayerService.h"

// Inside the double's class: `answer(method, arguments...)` logs the call and gives its result.
#define LOGGED_LAYER_CLIENT(answer)                                                      \
    HRESULT ClientReserved3() override {                                                 \
        return answer("ClientReserved3");                                                \
    }                                                                                    \
    HRESULT ClientReserved4(LONG first, LONG second) override {                          \
        return answer("ClientReserved4", first, second);                                 \
    }                                                                                    \
    HRESULT OnLayerUnloaded(ULONG layerId, LONG unused) override {                       \
        return answer("OnLayerUnloaded", layerId, unused);                               \
    }                                                                                    \
    HRESULT ClientReserved6(LONG first, LONG second) override {                          \
        return answer("ClientReserved6", first, second);                                 \
    }                                                                                    \
    HRESULT OnLayerItemVisibility(ULONG layerId, ULONG itemId, LONG visible) override {  \
        return answer("OnLayerItemVisibility", layerId, itemId, visible);                \
    }                                                                                    \
    HRESULT OnLayerItemRemoved(ULONG layerId, ULONG itemId, ILayerItem* item) override { \
        return answer("OnLayerItemRemoved", layerId, itemId, item);                      \
    }                                                                                    \
    HRESULT OnLayerItemState(ULONG layerId, ULONG itemId, LONG selectedFlag) override {  \
        return answer("OnLayerItemState", layerId, itemId, selectedFlag);                \
    }                                                                                    \
    HRESULT OnLayerLoaded(ULONG layerId, LONG unused1, LONG unused2) override {          \
        return answer("OnLayerLoaded", layerId, unused1, unused2);                       \
    }                                                                                    \
    HRESULT OnLayerItemAdded(ULONG layerId, ULONG itemId, ILayerItem* item, LONG unused) \
        override {                                                                       \
        return answer("OnLayerItemAdded", layerId, itemId, item, unused);                \
    }
