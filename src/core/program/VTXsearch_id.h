#pragma once
// The search-ID proxy: a command that stands for a pattern of feature IDs ("F*",
// "F1..F5", "F[1..3]", "CALL1:F1", "F1.HIT[2..5]"). It is not in the command list;
// the program keeps and owns its proxies in a list of their own. Before answering, a
// proxy resolves its pattern: one feature found (single mode) forwards to it, several
// or a hit range answer as the set of them, nothing found answers as a plain command.
#include <vector>

#include "core/command/command.h"

class CVTXsearch_id : public CVTXcommand {
 public:
  // An empty proxy, appended to the program's list (the file reader and duplication).
  CVTXsearch_id(CVTXpart_program* program, CBitVector flags);
  // A proxy for a pattern; read Valid right after construction.
  CVTXsearch_id(CVTXpart_program* program, CBitVector flags, const CString& text, int modeGiven, int searchMode,
                CVTXcommand* start);
  ~CVTXsearch_id() override;

  // A command whose own ID is the text, else a new proxy for it; null when the text
  // cannot be a pattern.
  static CVTXcommand* FindOrCreate(CVTXpart_program* program, CBitVector flags, const CString& text, int modeGiven,
                                   int searchMode, CVTXcommand* start);
  // The search-ID block of the program file.
  static void SerializeUsedPointers(CVTXpart_program* program, CArchive& ar);
  // Whether a command's ID matches a pattern (this proxy's range settings apply).
  bool MatchesId(const CString& pattern, CVTXcommand* command) const;
  // Letters "A".."Z" (at least one) followed by digits and nothing else.
  static bool SplitIdNumber(const CString& text, CString& letters, int& number);

  void Resolve();
  void Invalidate();
  CVTXcommand* GetReferencedFeature();
  CVTXcommand* GetReferencedCommandIn(CVTXpart_program* program);
  int ReferencedHasBeenExecuted(int arm);
  void CopyFrom(CVTXsearch_id* other);
  // Queries on a feature found inside an attached program run in the calling program's
  // frame: between these two calls. Nothing for other containers.
  void EnterContainer();
  void LeaveContainer();
  // -1 unless the referenced feature is a scan; then the count the scan stores.
  int GetReferencedScanCount();
  const std::vector<CVTXcommand*>& Members() { Resolve(); return m_members; }

  // ---- the command interface ----
  void Serialize(CArchive& ar) override;
  int type() override;
  CString TypeDescription() override;
  CString get_id(int a, int b) override;
  CString GetDisplayID(int) override { return get_id(0, 0); }
  int is_SearchID() override { return 1; }
  int HasCmdPointers() override { return 1; }
  int feature() override;
  int is_ready() override;
  using CVTXcommand::bit;
  int bit(CBitVector const& flag) override;
  int use_pointer(CVTXcommand* c) override;
  void replace_ptr(CVTXcommand* oldCommand, CVTXcommand* newCommand, int code) override;
  void gp(int item, int kind, int flags, CVTXcommand* alignment, CPoint3& out, int last) override;
  void get_points(int kind, int a, int b, CVTXcommand* alignment, int* count, CVTXGenArray*& array, int last) override;
  int executeprivate(int a, int b) override;
  // Geometry and result queries: answered by the referenced feature in its container's
  // frame (see EnterContainer), else by the plain command.
  void pp(int item, int kind, int flags, CVTXcommand* alignment, double* out, int last) override;
  void maxminave(double* max, double* min, double* ave, double* range, CArray<double, double>* values,
                 myOwnForMaxMinDev* maxDev, myOwnForMaxMinDev* minDev) override;
  void useaxismaxminave(double* max, double* min, double* ave, double* range, int axis, double offset,
                        CArray<double, double>* values, myOwnForMaxMinDev* maxDev, myOwnForMaxMinDev* minDev) override;
  void flatness(double* value, CArray<double, double>* values, myOwnForMaxMinDev* maxDev, myOwnForMaxMinDev* minDev,
                CPoint3& a, CPoint3& b) override;
  void roundness(double* value, CArray<double, double>* values, myOwnForMaxMinDev* maxDev,
                 myOwnForMaxMinDev* minDev, CPoint3& a, CPoint3& b, double* extra) override;
  void straitness(double* value, CArray<double, double>* values, myOwnForMaxMinDev* maxDev,
                  myOwnForMaxMinDev* minDev, CPoint3& a, CPoint3& b, double* extra) override;
  void runout(double* value, double* a, double* b, CArray<double, double>* values, myOwnForMaxMinDev* maxDev,
              myOwnForMaxMinDev* minDev) override;
  void profile(int kind, double* a, double* b, double* c, double* d, CArray<double, double>* values,
               myOwnForMaxMinDev* maxDev, myOwnForMaxMinDev* minDev) override;
  double get_max() override;
  double get_min() override;
  double get_measured() override;
  double get_nominal() override;
  double get_deviation() override;
  double get_devang() override;
  double get_outtol(int which) override;
  int IsWithinTolPercent(double a, double b, double c) override;
  double get_mean() override;
  double get_stddev() override;
  CPoint3 get_deviation_vector() override;
  myOwnForMaxMinDev* get_maxdev() override;
  myOwnForMaxMinDev* get_mindev() override;
  int command_branches() override { return 0; }
  int needs_to_be_duplicated() override { return 0; }
  int can_delete() override { return 0; }

  int NeedsResolve = 1;
  int SetMode = 0;
  int HitMode = 0;
  int HitFrom = 0, HitTo = 0;
  CVTXcommand* ReferencedFeature = nullptr;  // not owned
  ULONGLONG ReferencedUID = 0;
  ULONGLONG SearchStartUID = 0;
  int SearchMode = 0;
  int ModeGiven = 0;
  CVTXcommand* SearchStart = nullptr;  // not owned
  CVTXsearch_id* NextSearchId = nullptr;
  CVTXsearch_id* PrevSearchId = nullptr;
  CVTXcommand* MatchContainer = nullptr;
  int Valid = 1;
  int HeldByDialog = 0;
  int RangeMode = 0;
  int IndexedRange = 0;
  CString BaseName;
  int RangeFrom = 0, RangeTo = 0;
  CString Id;  // the pattern, upper case

 private:
  void Join();
  void ParsePattern();
  // The referenced feature when it is still a live command of its program.
  CVTXcommand* Live();
  void Record(CVTXcommand* m, const CString& index, std::vector<CVTXcommand*>& out);
  bool Pass(CVTXcommand* from, bool forward, const CString& container, const CString& pattern,
            const CString& index, bool single, std::vector<CVTXcommand*>& out, int& steps);
  void HitBounds();
  // The feature that answers a geometry query: resolved, none in set mode.
  CVTXcommand* FrameTarget();

  std::vector<CVTXcommand*> m_members;  // the set in set mode, not owned
};
