#pragma once
// LOAD PROBE (type 61): one probe file in the part program. The command owns the
// probe's component tree and the chain of its tips; while it is the active probe of an
// arm's settings every tip lookup goes through it. Its program-file record holds only
// the probe name; the tree, the tips and the qualification settings live in the probe
// file "<name>.PRB" (save_tips / load_tips).
#include <memory>
#include <vector>

#include "core/command/command.h"
#include "platform/afx/CString.h"
#include "probes/NamedSetProbe.h"

class CProbeComponent;
class CVTXtip_data;

// The probe-file schema this build writes.
constexpr int global_PROBEFILESCHEMA = 2108;

// Whether a probe name read from a file is a name: no folder, no NUL, no "..".
bool IsProbeFileName(const CString& name);

class CVTXload_probes : public CVTXcommand {
 public:
  // name: the probe file name (may be null); its ".PRB" and what follows is dropped
  // and the rest upper-cased. The tree and the tips become the command's.
  explicit CVTXload_probes(CVTXpart_program* program, CBitVector flags = CBitVector(), LPCWSTR name = nullptr,
                           CProbeComponent* root = nullptr, CVTXtip_data* first = nullptr,
                           CVTXtip_data* last = nullptr);
  ~CVTXload_probes() override;

  int type() override { return 61; }
  unsigned int GetImageNumber() override { return 222; }
  DWORD get_help_context() override { return 718; }
  CString TypeDescription() override;
  CString GetAdditionalHeaderLineInformation() override { return L" - " + probeName; }
  int generates_motion() override { return 1; }
  void Serialize(CArchive& ar) override;
  void create_text(int mode) override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  // One field: the probe file name.
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int postin(int kind, CStringList* words, CStringList* second) override;
  void markprivate(int) override;
  CString get_id(int, int) override { return probeName; }
  // Takes the probe: the command becomes the active probe of the current settings.
  // Probe changes on the machine (tool changer, manual change) are not made here.
  // 1 when the probe has no component tree even after loading its file, else 0.
  int executeprivate(int step, int data) override;
  // A probe of arm 1 can be deleted only when a command that changes the probe or tip
  // comes before it; one of a later arm always can.
  int can_delete() override;
  // The tip selections after the command, up to the next probe of a common arm, lose
  // their tips (they keep their names); the probe before takes over again.
  void pre_delete_cleanup(CVTXcommand* first, CVTXcommand* after) override;
  // "$$ VTX_LOADPROBES:<arm>,<probe name>" after the base helper code.
  void WriteRIRUHelperCode(PostOutFile* out) override;

  // ---- tips from the component tree ----
  // Creates the tips of a tip component (at every wrist position the probe already
  // has, when the head is a wrist) or refreshes the tips of its number.
  void add_tip(CProbeComponent* component);
  // The tips at wrist angles A, B, C for every tip number (or only `tipNumber` above
  // 0), made from the existing tips; the first created, null when nothing was made.
  CVTXtip_data* add_ph9(double a, double b, double c, int tipNumber);
  // Deletes every tip with the component's number.
  void delete_tip(CProbeComponent* component);
  // Appends a tip to the chain (the tip constructor does this for the probe in force).
  void LinkTip(CVTXtip_data* tip);
  void UnlinkTip(CVTXtip_data* tip);
  int CountTips() const;

  // ---- calibration dates ----
  // Accumulates the tip's calibration time into the probe's earliest and latest; 0
  // without a tip, else 1.
  int check_max_min_dates(CVTXtip_data* tip);

  // ---- probe file ----
  // Writes "<probeName>.PRB" to a temporary name and renames it into place. Nothing
  // is written for an empty name or an out-of-range schema.
  void save_tips();
  // Replaces the tree and the tips by those of the probe file. With getTipType only
  // the first tip is read. A file that cannot be read leaves an empty tree and no tips.
  void load_tips(bool updateBelow, bool regenProbe, bool getTipType, bool skipRedraw);
  // The full path of the probe file: the folder the search settings give (the
  // program's folder first or the user's probe folder) and "<probeName>.PRB".
  CString ProbeFilePath() const;
  int IsSchemaValid(int testFile, int testData) const;
  int HasShank() const { return hasShank ? 1 : 0; }
  int IsNCSensor() const;

  CString probeName;
  CVTXtip_data* firstTip = nullptr;  // owned: the chain
  CVTXtip_data* lastTip = nullptr;
  CProbeComponent* rootComponent = nullptr;  // owned
  int earliestCalibrationTime = 0;
  int latestCalibrationTime = 0;
  int calOrder = 0;
  int useWristMap = 1;
  int qualOption = 0;
  CString qualMoveSpeed, qualHitCount = L"5", qualPrehit, qualTouchSpeed, qualToolId;
  int shankCheck = 0;
  CString shankOffset, shankHitCount = L"4";
  int qualMode = 0;
  CString qualEndAngle = L"90.0", qualLevelCount = L"2", qualStartAngle = L"0.0";
  CString visionAngleStart = L"0", visionAngleEnd = L"359", visionZones = L"8", visionZonesCoveragePercent = L"5",
          visionZSamples = L"5";
  int visionXYIllum = -1, visionZIllum = -1;
  CString visionXYIllumPercent = L"35", visionZIllumPercent = L"35";
  CString laserSphereAreaPercent = L"70";
  int toolOnTable = 0;
  CString lastTriedPath;
  CString wristAStart = L"-140.0", wristAEnd = L"140.0", wristAIncrement = L"10.0";
  CString wristBStart = L"-180.0", wristBEnd = L"180.0", wristBIncrement = L"10.0";
  int createReplaceWristMap = 1;
  CString fullPath;
  int fileSchema = global_PROBEFILESCHEMA;
  int dataSchema = global_PROBEFILESCHEMA;
  int suppressSchemaMessage = 0;
  bool hasShank = true;
  // Warnings raised by check_max_min_dates: calibrations spread too far apart, too old,
  // or missing.
  int spreadWarning = 0, tooOldWarning = 0, uncalibratedWarning = 0;
  std::vector<std::unique_ptr<CVTXNamedSetProbe>> namedSets;  // owned

 private:
  void ReadSettings();
  void DeleteTips();
  void WriteFile(CArchive& ar);
  void ReadFile(CArchive& ar, bool getTipType, bool regenProbe);
  void ResetJoints();
  bool MayWarnAbout() const;
};

// The program's current settings take the command as their active probe (null clears).
void SetActiveProbe(CVTXpart_program* program, CVTXcommand* probe);
