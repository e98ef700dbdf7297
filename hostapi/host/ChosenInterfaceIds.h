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
//   IManage3DObjects     11 GetSelectionManager (the host gives 12 GetVisibilityManager)
//   INodeSet             3 First, 4 Next, 5 NumPartNodes, 6 AddNode, 7 Clear (the host gives 8
//                        FirstPart and 9 NextPart)
//   IPartInstance        12 SetTessaPartLocation (the host gives 11 GetAttributeValue)
//   ICalloutManager      12 ResequenceCallouts (the host gives 11 GetAnchoredCallouts)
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
// | IView3DObjects       | {9BD47920-B803-482F-9786-36214CD6FB70}  | a view's 3D objects       |
// | IViewWindow          | {8A17F4CB-739D-4B27-9D9B-617DEAD33E1A}  | a view's window           |
// | IViewEventSource     | {C1C6DC36-7E0E-48A7-8CFC-B43FAF2F7DBF}  | a view's message source   |
// | ICameraMount         | {A8F334C2-75DB-4B43-8FFB-51F28C3C90A3}  | a view's camera           |
// | IManage3DObjects     | {2DAE5D4F-50FB-4D7A-8EF6-ACE8FBC3621D}  | a view's model tree       |
// | ISelectionManager    | {56817F6A-30D0-4E05-8E0F-EF9E081EB65F}  | a view's selection        |
// | IVisibilityManager   | {D06D767D-D37A-43B5-85A2-7030AA22CB15}  | a view's visibility       |
// | INodeSet             | {629A4D84-FE49-4483-B1AD-0208E8039639}  | a set of node keys        |
// | INodeRelation        | {ED1A5258-82ED-42B9-995A-E18BC88CD95B}  | a view's node service     |
// | INodeChangeSource    | {044DF734-89CF-4FCF-8A99-0B8A32317CCE}  | node deletions            |
// | INodeChangeSink      | {E5BA263A-1B12-4533-A87B-EA57EB0C8D8B}  | handed over by pointer    |
// | IAnchorReference     | {EF3EA968-3B41-4850-840D-12EB93FDDA2B}  | stored paths to nodes     |
// | IPartDataSource      | {BFBEBE1C-0D3A-4712-ACF9-0C01665E9C01}  | a model's part data       |
// | IPartMetaData        | {BC474009-5403-4C9A-B23A-B8FD39401280}  | a model's attributes      |
// | IPartAttributeReader | {8FCF74A4-265D-416A-8DD1-74F930EF6D62}  | the attribute reader      |
// | IViewSettings        | {C1090A21-83DE-4DD8-BBD5-78BE7E58BAEF}  | a view's units            |
// | IQDDocumentView      | {70E28319-D50B-42AC-83C1-AB5FCAAB71E5}  | a view's document         |
// | ITransformService    | {7828D01C-9A33-4B7E-B43A-16A0D03575EB}  | the transform service     |
// | INodeTransform       | {16E7ADEA-BDF5-46AF-AE09-4CB638FA9064}  | node matrices             |
// | IAnchorFileService   | {C99947F0-7946-4FE8-9A35-E4B786A6A034}  | the anchor-file service   |
// | IAnchorFile          | {23309906-78D5-418F-8180-DA13A6EC8BE5}  | a view's anchor file      |
// | IAnchorResolver      | {8A3B2FCF-E582-4AB3-9E2A-1AA3FE48DA41}  | anchor resolution         |
// | IPartLocation        | {BDCEAE98-C97C-4AF9-A05B-E5DBF8F86ECA}  | class PartLocation        |
// | IPartInstance        | {BF1E7D9C-1556-455F-B4C5-863D8F7FA595}  | class PartInstance        |
// | IAnnotationPinnote   | {3011318E-0333-4A48-AE8E-45536552A7AE}  | tells callouts apart      |
// | IFloatingTextMarkup  | {D1181A07-98E8-4B01-9229-AC5B7F448219}  | a floating text's placing |
// | IPreferenceCategory  | {1462F084-D96B-4F15-AA28-C2679AB29274}  | a preference category     |
// | IPartAnchor          | {905D9569-7B12-4528-9E37-14EF06E4CE90}  | one anchor of a markup    |
// | IByteBlob            | {2E115E49-28A2-42EF-BF04-7AF25DE3D9E4}  | an anchor's stored bytes  |
// | IAnnotationText      | {760C87A6-0070-4A56-8B4A-F47D7F814717}  | a markup's wide text      |
// | IAnnotationState     | {6F0D3B52-9A4E-4C1B-8E27-5D61A3C09B74}  | a markup's edit permission|
// | ILayer               | {F4145876-A311-4D3A-ADB8-8C341CD96E23}  | class Layer               |
// | ILayerItem           | {0E75207B-05D3-41A6-8E03-E98DD55243FC}  | class LayerItem           |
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
inline constexpr char kAnnotationPinnote[] = "3011318E-0333-4A48-AE8E-45536552A7AE";
inline constexpr char kFloatingTextMarkup[] = "D1181A07-98E8-4B01-9229-AC5B7F448219";
inline constexpr char kPreferenceCategory[] = "1462F084-D96B-4F15-AA28-C2679AB29274";
inline constexpr char kPartAnchor[] = "905D9569-7B12-4528-9E37-14EF06E4CE90";
inline constexpr char kByteBlob[] = "2E115E49-28A2-42EF-BF04-7AF25DE3D9E4";
inline constexpr char kAnnotationText[] = "760C87A6-0070-4A56-8B4A-F47D7F814717";
inline constexpr char kAnnotationState[] = "6F0D3B52-9A4E-4C1B-8E27-5D61A3C09B74";

inline constexpr char kView3DObjects[] = "9BD47920-B803-482F-9786-36214CD6FB70";
inline constexpr char kViewWindow[] = "8A17F4CB-739D-4B27-9D9B-617DEAD33E1A";
inline constexpr char kViewEventSource[] = "C1C6DC36-7E0E-48A7-8CFC-B43FAF2F7DBF";
inline constexpr char kCameraMount[] = "A8F334C2-75DB-4B43-8FFB-51F28C3C90A3";
inline constexpr char kManage3DObjects[] = "2DAE5D4F-50FB-4D7A-8EF6-ACE8FBC3621D";
inline constexpr char kSelectionManager[] = "56817F6A-30D0-4E05-8E0F-EF9E081EB65F";
inline constexpr char kVisibilityManager[] = "D06D767D-D37A-43B5-85A2-7030AA22CB15";
inline constexpr char kNodeSet[] = "629A4D84-FE49-4483-B1AD-0208E8039639";
inline constexpr char kNodeRelation[] = "ED1A5258-82ED-42B9-995A-E18BC88CD95B";
inline constexpr char kNodeChangeSource[] = "044DF734-89CF-4FCF-8A99-0B8A32317CCE";
inline constexpr char kNodeChangeSink[] = "E5BA263A-1B12-4533-A87B-EA57EB0C8D8B";
inline constexpr char kAnchorReference[] = "EF3EA968-3B41-4850-840D-12EB93FDDA2B";
inline constexpr char kPartDataSource[] = "BFBEBE1C-0D3A-4712-ACF9-0C01665E9C01";
inline constexpr char kPartMetaData[] = "BC474009-5403-4C9A-B23A-B8FD39401280";
inline constexpr char kPartAttributeReader[] = "8FCF74A4-265D-416A-8DD1-74F930EF6D62";
inline constexpr char kViewSettings[] = "C1090A21-83DE-4DD8-BBD5-78BE7E58BAEF";
inline constexpr char kQDDocumentView[] = "70E28319-D50B-42AC-83C1-AB5FCAAB71E5";
inline constexpr char kTransformService[] = "7828D01C-9A33-4B7E-B43A-16A0D03575EB";
inline constexpr char kNodeTransform[] = "16E7ADEA-BDF5-46AF-AE09-4CB638FA9064";
inline constexpr char kAnchorFileService[] = "C99947F0-7946-4FE8-9A35-E4B786A6A034";
inline constexpr char kAnchorFile[] = "23309906-78D5-418F-8180-DA13A6EC8BE5";
inline constexpr char kAnchorResolver[] = "8A3B2FCF-E582-4AB3-9E2A-1AA3FE48DA41";
inline constexpr char kPartLocation[] = "BDCEAE98-C97C-4AF9-A05B-E5DBF8F86ECA";
inline constexpr char kPartInstance[] = "BF1E7D9C-1556-455F-B4C5-863D8F7FA595";
inline constexpr char kLayer[] = "F4145876-A311-4D3A-ADB8-8C341CD96E23";
inline constexpr char kLayerItem[] = "0E75207B-05D3-41A6-8E03-E98DD55243FC";
}  // namespace hostapi::chosen
