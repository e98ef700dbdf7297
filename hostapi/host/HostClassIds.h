// Class ids of the host's running services, by which the module finds them through the object
// broker (EnumRunningObjectsByClass), of the host classes the module creates, and the interest
// key the module manager registers.
#pragma once

#include "platform/com/InterfaceId.h"

namespace hostapi {

// The frame: its broker answers IQDFrameBroker and IFrameMenus.
DECLARE_NAMED_GUID(CLSID_QDFrame, "696DF870-0169-11D2-803D-006008AAB03E");
// The frame-handle object whose handle owns the module's menus (the "primary handle").
DECLARE_NAMED_GUID(CLSID_QDFrameHandle, "4C5B1E77-279D-11D1-AD40-0060B01AEE42");
DECLARE_NAMED_GUID(CLSID_InteractionService, "D1406820-2D63-11D2-9227-006097D41DAE");
DECLARE_NAMED_GUID(CLSID_HostModeService, "E09BC232-E5E8-11D2-A242-00105A1B06C1");
DECLARE_NAMED_GUID(CLSID_AnnotationService, "42832DC3-83B5-11D1-91E1-006097D41DAE");
DECLARE_NAMED_GUID(CLSID_LayerService, "A0236840-1393-11D3-AB73-00105A1B03E2");
DECLARE_NAMED_GUID(CLSID_AuthoringService, "3173DFEF-5F0A-4F3B-ABAA-70E3D0657C38");
DECLARE_NAMED_GUID(CLSID_UndoManager, "8E14F83E-3D11-11D2-A0DE-006097BAA523");
DECLARE_NAMED_GUID(CLSID_PreferenceService, "EC9D2540-28C1-11D3-9F52-00105A1B03FD");
// Optional running services: a host may run neither.
DECLARE_NAMED_GUID(CLSID_TransformService, "F56D0670-94A6-11D1-B6B9-0080C7A2EB96");
DECLARE_NAMED_GUID(CLSID_AnchorFileService, "2FAB4610-9221-11D3-ABDB-00105A1B03E2");

// Host classes the module creates by class id (ZELCoCreateInstance).
DECLARE_NAMED_GUID(CLSID_NodeSet, "E45587F6-4BAB-11D1-A50F-006097BDC6E1");
DECLARE_NAMED_GUID(CLSID_PartLocation, "2FAB4616-9221-11D3-ABDB-00105A1B03E2");
DECLARE_NAMED_GUID(CLSID_PartInstance, "83BECA51-938C-11D3-ABE0-00105A1B03E2");
// One part anchor of an anchored text or callout (IPartAnchor).
DECLARE_NAMED_GUID(CLSID_PartAnchor, "EF6A4AE4-6FF0-11D5-A4FB-00105A1B062B");
DECLARE_NAMED_GUID(CLSID_Layer, "0F1A8DF3-1460-11D3-AB74-00105A1B03E2");
DECLARE_NAMED_GUID(CLSID_LayerItem, "0F1A8DF5-1460-11D3-AB74-00105A1B03E2");

// The key of the broker notifications the module manager asks for (RegisterInterest).
DECLARE_NAMED_GUID(kModuleNotificationInterest, "D32D6796-0E6E-11D1-8866-006097D423FB");

}  // namespace hostapi
