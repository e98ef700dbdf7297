// The one table of interface ids that the host's documents leave open and this project fixes,
// and the list of method slots it fixes likewise. Every other id and slot in hostapi/ is the one
// the host publishes; these are ours, so a peer built elsewhere must take them from here.
//
// Slots fixed by this project (the host names the method but not its position):
//   IQDObjectBroker      4 RegisterInterest, 5 UnregisterInterest
//   IQDFrameBroker       3 AddMenuToMenuPage, 4 RemoveMenuFromMenuPage, 5 GetSessionByteSize,
//                        6 ReadSessionBytes, 7 WriteSessionBytes
//   IHostModeService     4 Unadvise (the host gives only 3 Advise and 5 GetMode)
//   IKPAnnotationManager 3 GetAnnotationManager
//   IAnnotationManager3D 3 AddAnnotation, 8 GetAnnotationGroup3D
//   IUndoRedoManager     3 PushAction
#pragma once

#include "platform/com/InterfaceId.h"

namespace hostapi::chosen {

// | interface            | id                                      | why it needs one          |
// |----------------------|-----------------------------------------|---------------------------|
// | IQDObjectBroker      | {CA80CB1A-ADEE-46E3-856A-05A39CD10BBD}  | handed over by pointer    |
// | IAnnotationManager3D | {73C336CD-C1A7-40BC-BFD9-EFFFF384DA15}  | per-view annotation list  |
// | IAnnotationObject3D  | {14C54E96-049E-4F98-88F3-23216732223D}  | the host's markup objects |
// | IAnnotationGroup3D   | {CA303BBA-D89A-45D8-8ABA-677A8ECB4823}  | a view's annotation group |
// | ICommandTarget       | {B76B0011-5055-42CD-AEAE-62113D332157}  | registered by pointer     |
// | IViewInteraction     | {78FC28A6-D827-457D-815C-E2B958B4725B}  | a view's input service    |
// | IAuthoringObject     | {5046E728-5507-403C-97D8-EDC4968038B2}  | the layer authoring object|
// | ILayerManager        | {DCB746EB-400A-4721-9BE9-EE228554D31E}  | a view's layer manager    |
// | ILayerRegistration   | {0BBCA0C4-91D2-4615-825D-39457D0FEFA2}  | a provider's registration |
// | ILayerManagerItems   | {26B0D5B1-86F8-4C12-86F9-9E096ECA7D93}  | a view's layers by id     |
// | ILayerManagerExt     | {A7D895C0-CBAA-48B6-98ED-6208B08BEDF2}  | layer registration        |
// | ILayerServiceExt     | {08C2AC94-3C70-4E43-9A87-29F0E98AB43D}  | the legend service        |
// | ILayerLegend         | {40163F40-93C6-41FF-AED0-2A5CF8DB616A}  | layer legends             |
// | ILayerPermissionQuery| {85A56060-02AC-414D-AF5D-8E9E53563DF5}  | per-layer permissions     |
// | ILayerPermissions    | {24B5344B-7F7E-4AF2-8ABB-25688CCDEAD4}  | view permissions          |
// | IAnnotationSelect    | {088E6174-0C6E-44B8-BE76-51C432FEE2BE}  | a markup's selection      |
inline constexpr char kQDObjectBroker[] = "CA80CB1A-ADEE-46E3-856A-05A39CD10BBD";
inline constexpr char kAnnotationManager3D[] = "73C336CD-C1A7-40BC-BFD9-EFFFF384DA15";
inline constexpr char kAnnotationObject3D[] = "14C54E96-049E-4F98-88F3-23216732223D";
inline constexpr char kAnnotationGroup3D[] = "CA303BBA-D89A-45D8-8ABA-677A8ECB4823";
inline constexpr char kCommandTarget[] = "B76B0011-5055-42CD-AEAE-62113D332157";
inline constexpr char kViewInteraction[] = "78FC28A6-D827-457D-815C-E2B958B4725B";
inline constexpr char kAuthoringObject[] = "5046E728-5507-403C-97D8-EDC4968038B2";
inline constexpr char kLayerManager[] = "DCB746EB-400A-4721-9BE9-EE228554D31E";
inline constexpr char kLayerRegistration[] = "0BBCA0C4-91D2-4615-825D-39457D0FEFA2";
inline constexpr char kLayerManagerItems[] = "26B0D5B1-86F8-4C12-86F9-9E096ECA7D93";
inline constexpr char kLayerManagerExt[] = "A7D895C0-CBAA-48B6-98ED-6208B08BEDF2";
inline constexpr char kLayerServiceExt[] = "08C2AC94-3C70-4E43-9A87-29F0E98AB43D";
inline constexpr char kLayerLegend[] = "40163F40-93C6-41FF-AED0-2A5CF8DB616A";
inline constexpr char kLayerPermissionQuery[] = "85A56060-02AC-414D-AF5D-8E9E53563DF5";
inline constexpr char kLayerPermissions[] = "24B5344B-7F7E-4AF2-8ABB-25688CCDEAD4";
inline constexpr char kAnnotationSelect[] = "088E6174-0C6E-44B8-BE76-51C432FEE2BE";

}  // namespace hostapi::chosen
