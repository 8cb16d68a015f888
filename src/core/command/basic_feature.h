#pragma once
// The base of every feature command: theoretical values kept in CAD coordinates,
// measured values kept in machine coordinates (every other coordinate system is
// produced on access through gp/pp), the id and its label geometry, raw point
// buffers, CAD links, relative-measure features and station copies for bundles.
#include <memory>
#include <vector>

#include "core/command/command.h"
#include "platform/afx/CArray.h"
#include "platform/afx/CMemFile.h"

class CVTXbasic_feature;
class CDialog;

// Value kinds (second argument of gp/pp).
constexpr int FDATA_THEO = 2;
constexpr int FDATA_MEAS = 3;
constexpr int FDATA_TARG = 27;
// Coordinate kinds (third argument of gp/pp).
constexpr int FDATA_POLAR = 4;
constexpr int FDATA_CAD = 5;
constexpr int FDATA_PARTMM3 = 10;
constexpr int FDATA_MACHINE = 11;
constexpr int FDATA_PART = 13;
// Point types (first argument of gp/pp) that every feature answers.
constexpr int FDATA_CENTROID = 0;
constexpr int FDATA_VECTOR = 1;
constexpr int FDATA_RAW_VECTOR = 4;  // the vector, stored without normalising
constexpr int FDATA_DIAMETER = 6;
constexpr int FDATA_STARTPOINT = 7;
constexpr int FDATA_MIDPOINT = 8;
constexpr int FDATA_ENDPOINT = 9;
constexpr int FHITDATA_BALLCENTER = 12;
constexpr int FDATA_LENGTH = 14;
constexpr int FDATA_ANGLE = 16;
constexpr int FDATA_SURFACE_VECTOR = 19;
constexpr int FDATA_VECTOR_20 = 20;
constexpr int FDATA_NUM_INPUTS = 22;
constexpr int FDATA_REPORT_VECTOR = 36;
constexpr int FDATA_VECTOR_37 = 37;
constexpr int FDATA_REPORT_SURF_VECTOR = 38;
constexpr int FDATA_VECTOR_39 = 39;
constexpr int FDATA_SNAP_CENTROID = 45;
constexpr int FDATA_MEAS_SECOND_VECTOR = 92;

// Bit of a point-kind mask that stands for a value kind: 2 measured, 4 target, 1 the rest.
int IsPointKindInMask(int kind, int mask);

// One raw point of a feature's point buffers.
struct CFeaturePoint {
  double x, y, z;
};

class CVTXbasic_feature : public CVTXcommand {
 public:
  explicit CVTXbasic_feature(CVTXpart_program* owner);
  CVTXbasic_feature(CVTXpart_program* owner, CBitVector flags, int numInputs, int cadRecord, CPoint3 centroid,
                    CPoint3 vector, CString id);
  ~CVTXbasic_feature() override;

  // ---- command operations answered by every feature ----
  void Serialize(CArchive& ar) override;
  int type() override { return 20; }
  int executeprivate(int, int) override;
  void replace_ptr(CVTXcommand* oldCmd, CVTXcommand* newCmd, int which) override;
  void create_text(int) override {}
  DWORD get_help_context() override { return 1415; }
  CString GetRIRULabel(int actual) override;
  void postout(int kind, PostOutFile* file) override;
  int postin(int kind, CStringList* tokens, CStringList* echo) override;
  DWORD Igespostout(DWORD cadObject, int a, CVTXcommand* c, int b) override;
  int is_pointed_to() override { return 1; }
  int use_pointer(CVTXcommand* c) override;
  int has_cad_coords() override { return 1; }
  int has_machine_coords() override { return 1; }
  void update_with_offsets() override;
  void update_machine_coords(CVTXcommand* alignment, int scaleFlag, double scale) override;
  void update_cad_coords(CVTXcommand* alignment, CTransform* transform) override;
  void markprivate(int value) override;
  void mark_child() override;
  void SetDTypeInfoObjectDisplayIfEmpty(DTypeInfoObject* d, int) override;
  void CopyNeededInfoFromOriginal(CVTXcommand* source) override;
  void gp(int type, int kind, int coords, CVTXcommand* alignment, CPoint3& out, int workplane) override;
  void pp(int type, int kind, int coords, CVTXcommand* alignment, double* value, int workplane) override;
  int feature() override { return 20; }
  CString get_id(int, int) override;
  CString GetDisplayID(int flag) override;
  void SetDisplayID(CString id) override { m_displayId = id; }
  void set_id(CString id) override;
  int get_num_inputs() override { return m_numInputs; }
  void left_the_global_group() override;
  DWORD GetColor() override { return m_color; }
  void SetColor(DWORD c) override { m_color = c; }
  void copy_meas_to_theo() override;
  DWORD set_id_element(DWORD e) override { return m_idElement = e; }
  DWORD get_id_element(int) override { return m_idElement; }
  DWORD set_selected_id_element(DWORD e) override { return m_selectedIdElement = e; }
  DWORD get_selected_id_element(int) override { return m_selectedIdElement; }
  DWORD set_copy_id_element(DWORD e) override { return m_copyIdElement = e; }
  DWORD get_copy_id_element(int) override { return m_copyIdElement; }
  float* id_offsets() override;
  CPoint3 get_id_position() override { return m_idPosition; }
  void set_id_position(CPoint3 p) override { m_idPosition = p; }
  CPoint3 get_id_leader() override { return m_idLeader; }
  void set_id_leader(CPoint3 p) override { m_idLeader = p; }
  void SetIDLeader(CPoint3 p, LEADER_TYPE t) override;
  CPoint3 GetIDLeader(LEADER_TYPE t) override;
  void SetIDLeader_SecondPt(CPoint3 p, LEADER_TYPE t) override;
  CPoint3 GetIDLeader_SecondPt(LEADER_TYPE t) override;
  void SetIDLeader_2(CPoint3 p, LEADER_TYPE t) override;
  CPoint3 GetIDLeader_2(LEADER_TYPE t) override;
  void SetFeatureVector(CPoint3 v) override { m_featureVector = v; }
  CPoint3 GetFeatureVector() override { return m_featureVector; }
  int do_math(int, int) override { return 0; }
  void set_default_PointInfo_order(int* order) override;
  CArray<CVTXPointInfo*, CVTXPointInfo*>* get_PointInfoArray() override { return m_pointInfo.get(); }
  void get_PointInfo_string(CVTXPointInfo* record, int index, CString* out, int showFlags, int countLimit,
                            double deviationLimit, int showAll, CString ignored) override;
  int GetRecordPartInfo(TplHandledArray<CRecordPartInfo>& records) override;
  // Replaces the feature's point-information records by copies of the other array's;
  // answers the count, 0 without an array.
  int CopyPointInfoArray(CArray<CVTXPointInfo*, CVTXPointInfo*>* other);
  void profile(int kind, double* form, double* maximum, double* minimum, double* mean,
               CArray<double, double>* deviations, myOwnForMaxMinDev* maxAt, myOwnForMaxMinDev* minAt) override;
  CVTXcommand* GetRmeasFeatureX() override { return m_rmeas[0]; }
  CVTXcommand* GetRmeasFeatureY() override { return m_rmeas[1]; }
  CVTXcommand* GetRmeasFeatureZ() override { return m_rmeas[2]; }
  void SetRmeasFeatureX(CVTXcommand* c) override { m_rmeas[0] = c; }
  void SetRmeasFeatureY(CVTXcommand* c) override { m_rmeas[1] = c; }
  void SetRmeasFeatureZ(CVTXcommand* c) override { m_rmeas[2] = c; }
  void set_riru_output_settings(CString word) override;
  DWORD GetCADObj(int index) override;
  DWORD SetCADObj(DWORD object, int index) override;
  DWORD RemoveCADObj(DWORD object) override;
  void ResetCADObj() override { m_cadObjects.clear(); }
  void set_cad_recnum(LONG n) override { m_cadRecord = n; }
  int can_be_unmarked() override { return 1; }
  int HasCmdPointers() override;
  int hasMathException(int which) override;
  CVTXcommand* LookForDefaultTolerances(CVTXcommand* start, int& found) override;
  void SetDefaultTolerances(double plus, double minus) override;
  void GetDefaultTolerances(double& plus, double& minus) override;
  void GetDependentCommands(CArray<CVTXcommand*, CVTXcommand*>& out) override;
  int GetStationIndex() override { return m_stationIndex; }
  void SetStationIndex(int s) override { m_stationIndex = s; }
  int GetUsedInBundle() override { return m_usedInBundle; }
  void SetUsedInBundle(int u) override { m_usedInBundle = u; }
  CVTXcommand* GetNextStationCopy() override;
  CVTXcommand* SaveStationCopy() override;
  bool AddToEndOfStationCopies(CVTXcommand* copy) override;
  void DeleteStationCopies() override;
  void UnlinkNextStationCopy() override;
  void SetBundleRMSError(double e) override { m_bundleRms = e; }
  double GetBundleRMSError() override { return m_bundleRms; }
  void SetBundleMaxAngleError(double e) override { m_bundleMaxAngle = e; }
  double GetBundleMaxAngleError() override { return m_bundleMaxAngle; }
  void SetBundlePointingError(double e) override { m_bundlePointing = e; }
  double GetBundlePointingError() override { return m_bundlePointing; }
  CVTXcommand* GetStationCopy(int station) override;

  // ---- the feature's own operations ----
  virtual void SaveToMemoryImage();
  virtual void RestoreFromMemoryImage();
  virtual int QueryOption(int) { return 0; }
  virtual bool IsAutoFeatureCommand() { return false; }
  virtual int GetFitMathType() { return m_fitMathType; }
  virtual void SetFitMathType(int t) { m_fitMathType = t; }
  virtual int GetBestFitMathType() { return m_fitMathType; }
  virtual void SetBestFitMathType(int t) { m_fitMathType = t; }
  virtual void CreateParameterPages(CDialog*) {}
  virtual void UpdateHitsFromFeature() {}
  virtual int GetMinimumHits() { return 0; }
  virtual bool HasAutoParameters() { return false; }
  virtual int CheckEnoughHits();
  virtual void BeginNominalChange();
  virtual void OnFeatureEditDone() {}
  virtual int GetSupportResult(int* out);
  virtual void CopyInPoints(const CFeaturePoint* source);
  virtual void AttachPoints(int count, CFeaturePoint* buffer);
  virtual void AllocPoints(int count);
  virtual void AllocPointIndexArrays(int size);
  virtual void SetPointIndex(int group, int start, int size);
  virtual void GetPointIndex(int group, int* start, int* size);
  virtual bool CompactPoints(int lastGroup);
  virtual void FreePoints();
  virtual void ClearPoints();
  virtual void AllocSecondPoints(int count);
  virtual void AttachSecondPoints(int count, CFeaturePoint* buffer);
  virtual CFeaturePoint* GetSecondPoints(int* count);
  virtual void FreeSecondPoints();
  virtual void ClearSecondPoints() { m_secondCount = 0; }
  virtual int GetChainCount() { return m_chainCount; }
  virtual CVTXcommand* GetHitChain() { return m_hitChain; }
  virtual int GetChainSize() { return m_chainSize; }
  virtual void DeleteHitChain() { m_hitChain = DeleteCommandChain(m_hitChain); }
  virtual int GetExtraCount() { return 0; }
  virtual void SetExtraValues(int, int, int) {}
  virtual CVTXcommand* DeleteCommandChain(CVTXcommand* chain);
  virtual void UpdateChainCadCoords(CVTXcommand* chain, CVTXcommand* alignment, CTransform* transform);
  virtual void UpdateChainMachineCoords(CVTXcommand* chain, CVTXcommand* alignment, int flag, double scale);
  virtual int UsesContactParameters() { return 0; }
  virtual CPoint3 GetMeasuredVectorCopy() { return m_measVector; }
  // Vision data of a vision auto feature; the base has none. The caller owns it.
  virtual CObject* GetVisionData() { return nullptr; }
  virtual double GetVisionScale() { return 0.0; }
  virtual double GetVisionOffset() { return 0.0; }
  virtual void* GetFirstTargetList() { return nullptr; }
  virtual void* GetSecondTargetList() { return nullptr; }
  virtual void AddTarget(void*) {}
  virtual void RemoveTarget(void*) {}
  virtual void ApplyParameters(int, int) {}
  virtual void* CreateTargetTracker(int) { return nullptr; }
  virtual int GetCaptureMode() { return m_captureMode; }
  virtual void SetCaptureMode(int m) { m_captureMode = m; }
  virtual int GetCaptureKind() { return m_captureKind; }
  virtual void SetCaptureKind(int k) { m_captureKind = k; }
  virtual int GetCaptureCountSetting() { return m_captureCountSetting; }
  virtual void SetCaptureCountSetting(int n) { m_captureCountSetting = n; }
  virtual int GetCaptureDisplayMode() { return m_captureDisplayMode; }
  virtual void SetCaptureDisplayMode(int m) { m_captureDisplayMode = m; }
  virtual void AddScreenCapture(int a, int b, int c, CString name);
  virtual void DeleteScreenCaptures();
  virtual void ResetScreenCaptureCounters();
  virtual void RefreshScreenCaptures();
  virtual void TakeNextScreenCapture(int shown);
  virtual void SetVisionValue(double) {}
  virtual double GetVisionValue() { return 0.0; }
  virtual void SetAutoClearancePlane(bool on);
  virtual bool GetAutoClearancePlane();
  virtual void SetFirstColorIndex(int i) { m_firstColorIndex = i; }
  virtual int GetFirstColorIndex() { return m_firstColorIndex; }
  virtual void SetAnalysisOption(int option);
  virtual int GetAnalysisOption() { return m_analysisOption; }
  virtual void SetCADPointAnalysisSize(double size);
  virtual double GetCADPointAnalysisSize() { return m_cadPointAnalysisSize; }
  virtual int AcquireSupportData();
  virtual int ReleaseSupportData();
  virtual CPoint3 TransformTargetPoint(CPoint3 p) { return p; }
  virtual int SupportQuery(int, int) { return 0; }
  virtual void AllocFirstIndexList(int count);
  virtual void FreeFirstIndexList();
  virtual void AllocSecondIndexList(int count);
  virtual void FreeSecondIndexList();
  virtual int SupportQuery2(int) { return 0; }
  virtual DWORD GetFirstColor();
  virtual DWORD GetSecondColor();
  virtual void SetSecondColorIndex(int i) { m_secondColorIndex = i; }
  virtual int GetSecondColorIndex() { return m_secondColorIndex; }
  virtual bool GetSupportState() { return false; }
  virtual void* GetSupportItem(int) { return nullptr; }
  virtual void RecomputeVisionData() {}
  virtual bool IsTargetKindSupported(int) { return false; }
  virtual int MapTargetKind(int) { return 4; }
  virtual void* GetSupport() { return nullptr; }
  virtual void UpdateParameterObject() {}
  virtual void ValidateParameterObject() {}
  virtual void* CreateParameterObject() { return nullptr; }
  virtual void ApplyParameterObject(void*, void*) {}
  virtual bool CheckParameters() { return false; }
  virtual CString GetRmeasFeatureXId() { return RmeasId(0); }
  virtual CString GetRmeasFeatureYId() { return RmeasId(1); }
  virtual CString GetRmeasFeatureZId() { return RmeasId(2); }

  // ---- non-virtual ----
  int GetAutoMode();
  void SetAutoMode(int mode);
  void SetDatumFramePoint(int flag, CPoint3 p);
  void SetDatumFrameAxis(int flag, CPoint3 start, CPoint3 end);
  int ConfirmChangeMeasured(int type, int coords, CVTXcommand* alignment, double* value, int workplane);
  int ConfirmChangeTarget(int type, int coords, CVTXcommand* alignment, double* value, int workplane);
  void ApplyPolarVectorComp(const CPoint3& point, CPoint3& vector);
  void CopyHitMeasuredToTheo();
  int IsAlignmentCheckSet();
  int SetMathExceptionCode(int code, int kind);
  void DeleteMathExceptionRecord();
  // The string number that names a math-exception code 1..14; 0 for any other code.
  static UINT GetMathExceptionTextId(int code);
  // Shows the math exceptions of a feature's last calculation (caption string 519).
  static void ReportMathException(CVTXcommand* command);
  void ReportFeatureMathError(int code);
  int IsSnapAlignmentCheckSet();

  // Raw access for the shape classes and tests.
  const CPoint3& TheoCentroid() const { return m_theoCentroid; }
  const CPoint3& TheoVector() const { return m_theoVector; }
  const CPoint3& MeasCentroid() const { return m_measCentroid; }
  const CPoint3& MeasVector() const { return m_measVector; }
  int PointCount() const { return m_pointCount; }
  CFeaturePoint* Points() const { return m_points; }
  int GetRiruOutputFlags() const { return m_riruOutput; }
  int GetSupportDataUsers() const { return m_supportUsers; }
  int GetCaptureCount() const { return m_captureCount; }
  int GetCaptureRecordCount() const { return static_cast<int>(m_captures.size()); }
  int GetNextCaptureIndex() const { return m_nextCapture; }
  const CString& GetIdText() const { return m_id; }
  int GetAuxiliarySetting() const { return m_auxSetting; }
  void SetAuxiliarySetting(int v) { m_auxSetting = v; }
  int GetExtraSetting() const { return m_extraSetting; }
  void SetExtraSetting(int v) { m_extraSetting = v; }
  void SetNumInputs(int n) { m_numInputs = n; }

  // The drawing radius of points (settings "OpenGLSettings"/"DrawPointsRadiusInMM"),
  // read once on the first construction.
  static double s_drawPointsRadius;

 protected:
  // Reads the caller-visible copy of a stored value into the requested frame.
  void ConvertOut(const CPoint3& stored, int storedKind, int coords, CVTXcommand* alignment, int isVector,
                  int workplane, CPoint3& out);
  CVTXcommand* CurrentAlignment();
  void SerializeScreenCaptures(CArchive& ar);
  void NewSequenceNumber();
  CString RmeasId(int axis);

  // A screen capture: the display-metafile command that holds the picture (owned).
  struct AutoScreenCapture {
    CVTXcommand* command = nullptr;
    int shown = 0;
  };

  // Point buffers: arrays of 24-byte records, owned.
  CFeaturePoint* m_points = nullptr;
  int* m_firstIndex = nullptr;
  int* m_secondIndex = nullptr;
  int m_indexSize = 0;
  int m_pointCount = 0;
  int m_pointCapacity = 0;
  CFeaturePoint* m_secondPoints = nullptr;
  int m_secondCount = 0;
  int m_secondCapacity = 0;
  std::vector<DWORD> m_cadObjects;  // low 24 bits of linked CAD objects, no duplicates
  DWORD m_color = 0;
  LONG m_cadRecord = 0;
  CPoint3 m_measCentroid, m_measVector;  // machine coordinates
  CPoint3 m_theoCentroid, m_theoVector;  // CAD coordinates
  int m_numInputs = 0;
  int m_spare = 0;
  DWORD m_idElement = 0, m_selectedIdElement = 0, m_copyIdElement = 0;
  std::vector<UINT> m_pointSets;
  CMemFile m_memoryImage{1024};
  CPoint3 m_datumPoint;
  int m_datumPointFlag = 0;
  CPoint3 m_datumAxisStart, m_datumAxisEnd;
  int m_datumAxisFlag = 0;
  int m_fitMathType = 0;
  int m_auxSetting = 0;
  CPoint3 m_idPosition, m_idLeader;
  CString m_id;
  CString m_displayId;
  int m_riruOutput = 0;  // bit 0: nominal label F; bit 1: actual label FA
  float m_idOffsets[3] = {0, 0, 0};
  CVTXcommand* m_rmeas[3] = {};  // relative-measure features X, Y, Z; not owned
  // Point-information records, owned (deleted through the hit intake's service).
  std::unique_ptr<CArray<CVTXPointInfo*, CVTXPointInfo*>> m_pointInfo;
  int m_chainCount = 0;
  CVTXcommand* m_hitChain = nullptr;  // owned chain, linked through the next links
  int m_chainSize = 0;
  int m_captureMode = 0, m_captureDisplayMode = 0, m_captureCountSetting = 0, m_captureKind = 0;
  CString m_auxText1;
  int m_auxValueA = 0;
  CString m_auxText2;
  int m_auxValueB = 0;
  CString m_auxText3;
  int m_firstColorIndex = 0, m_secondColorIndex = 1;
  std::vector<AutoScreenCapture> m_captures;
  int m_nextCapture = 0;
  int m_captureCount = 0;
  BYTE m_spareFlag = 0;
  int m_extraSetting = 0;
  int m_analysisOption = 0;
  double m_cadPointAnalysisSize = 0.02;
  CObject* m_supportData = nullptr;  // owned
  int m_firstCurrent = -1, m_secondCurrent = -1;
  CPoint3 m_leader[2], m_leaderSecond[2], m_leaderOther[2];  // by leader type 0 and 1
  CPoint3 m_featureVector;
  int* m_mathExceptions = nullptr;  // two codes, owned, made on demand
  int* m_firstList = nullptr;
  int m_firstListSize = 0;
  int* m_secondList = nullptr;
  int m_secondListSize = 0;
  int m_supportUsers = 0;
  BYTE m_captureWarned = 0;
  double m_defaultPlusTol = 0.0, m_defaultMinusTol = 0.0;
  int m_usedInBundle = 0;
  int m_stationIndex = 0;
  CVTXbasic_feature* m_nextStationCopy = nullptr;  // owned chain
  CPoint3 m_measSecondVector;
  double m_bundleRms = 0.0, m_bundleMaxAngle = 0.0, m_bundlePointing = 0.0;
};
