#pragma once
// The base of every part-program command. A part program owns its commands and keeps
// them in one doubly linked list through the commands' own previous/next fields.
#include <cstdint>
#include <memory>

#include "core/command/BitVector.h"
#include "core/command/CommandTypes.h"
#include "core/command/DTypes.h"
#include "geometry/core/Point3.h"
#include "geometry/core/Transform.h"
#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"

// Per-arm execution state of a command; arms 1..4 are indexes 0..3. The arrays are
// filled on first access (the owner's InitializeMultipleArmFlags), because the default
// depends on the finished object's CanExecuteOnMultipleArms.
struct CMultiArmState {
  int execute_on_arm[4] = {};
  int has_been_executed[4] = {};
  int has_been_executed_once[4] = {};
  int step_execute[4] = {};
  int waiting[4] = {};
  int initialised = 0;
  CVTXcommand* owner = nullptr;  // set last in construction

  int* Array(int which);
};

class CVTXcommand : public CObject {
 public:
  enum CountMethod : int { COUNT_ALL = 0, COUNT_EXECUTED = 1, COUNT_OWN = 2 };

  explicit CVTXcommand(CVTXpart_program* owner);
  CVTXcommand(CVTXpart_program* owner, CBitVector flags);
  ~CVTXcommand() override;
  CVTXcommand(const CVTXcommand&) = delete;
  CVTXcommand& operator=(const CVTXcommand&) = delete;

  // ---- the common operations, in slot order ----
  void Serialize(CArchive& ar) override;
  virtual int type();
  virtual int FeatureMeasurementFailed();
  virtual bool IsCommandValidForArm(bool, int, int*);
  virtual unsigned int GetCommandSupportsProbeType();
  virtual void HandleTipRadiusChange(double);
  virtual int executeprivate(int, int);
  virtual void replace_ptr(CVTXcommand*, CVTXcommand*, int);
  virtual int ReplaceExpressionId(CString const&, CString const&);
  virtual void create_text(int);
  virtual void DrawClient(CDC*, CRect&, int, LONG);
  virtual void GetClientSize(CDC*, CSize&, bool, LONG);
  virtual int create_dialog(CDialog*&);
  virtual int update_dialog();
  virtual CVTXcommand* read_dialog(CDialog*, CVTXcommand**);
  virtual DWORD Igespostout(DWORD, int, CVTXcommand*, int);
  virtual DWORD Despostout(DWORD, int, CVTXcommand*, int);
  virtual void postout(int, PostOutFile*);
  virtual void riru_out(int);
  virtual int IsSupportedBySchema(int);
  virtual CVTXcommand* GetNextTopLevelCommand();
  virtual DWORD get_help_context();
  virtual int postin(int, CStringList*, CStringList*);
  virtual unsigned int get_send_report_stats();
  virtual double get_plus_tol();
  virtual double get_minus_tol(int);
  virtual double get_bonus_tol();
  virtual double get_max();
  virtual double get_min();
  virtual double get_measured();
  virtual double get_nominal();
  virtual double get_arrow_mult();
  virtual double get_deviation();
  virtual double get_devang();
  virtual bool IsBilateral() const;
  virtual double get_outtol(int);
  virtual int is_within_tol_percent();
  virtual int IsWithinTolPercent(double, double, double);
  virtual int is_in_tol();
  virtual double get_mean();
  virtual double get_stddev();
  virtual CPoint3 get_deviation_vector();
  virtual CPoint3 get_deviation_position();
  virtual int get_axis();
  virtual int set_axis(int);
  virtual void set_arrow_mult(double);
  virtual void set_plus_tol(double, int);
  virtual void set_minus_tol(double, int);
  virtual CArray<CVTXPointInfo*, CVTXPointInfo*>* get_PointInfoArray();
  virtual void get_diminfo_string(int, int, int, EDimInfoGraphOption, short*, short*, short*, CString*, CString, int);
  virtual void get_PointInfo_string(CVTXPointInfo*, int, CString*, int, int, double, int, CString);
  virtual int* get_dim_display_num_chars();
  virtual CVTXcommand* get_end_location();
  virtual CVTXcommand* get_feature1();
  virtual CVTXcommand* get_feature2();
  virtual CVTXcommand* get_feature3();
  virtual CVTXcommand* get_feature4();
  virtual CVTXcommand* get_first_feature(int&);
  virtual CVTXcommand* get_next_feature(int&);
  virtual int get_num_features();
  virtual CArray<double, double>* get_devarray();
  virtual CArray<int, int>* get_analpolararray();
  virtual myOwnForMaxMinDev* get_maxdev();
  virtual myOwnForMaxMinDev* get_mindev();
  virtual CArray<int, int>* get_show_anal_array();
  virtual void set_default_diminfo_order(int*);
  virtual void set_default_PointInfo_order(int*);
  virtual void savestats();
  virtual int get_graph_anal_options();
  virtual void set_graph_anal_options(int);
  virtual int get_text_anal_options();
  virtual void set_text_anal_options(int);
  virtual void graphical_analysis(int, CVTXcommand*, int);
  virtual void textual_analysis(int);
  virtual void remove_graphical_analysis();
  virtual unsigned int GetUI_ID();
  virtual unsigned int GetImageNumber();
  virtual CString TypeDescription();
  virtual CString GetRIRULabel(int);
  virtual CString GetAdditionalHeaderLineInformation();
  virtual void CallSetupFlagsOnInternalCommands(int, int, int);
  virtual CString GetCOPID();
  virtual DTypeInfoObjectList* InitializeDTypeInformation();
  virtual int GetDTypeFormat(DTypeInfoFormat&, D_TYPES::D_TYPE, LONG);
  virtual int ShowGroup(unsigned int const&);
  virtual LONG GetGroupCount(unsigned int const&, int, LONG);
  virtual int TrackGroupTypeIndices(unsigned int const&);
  virtual CString GetGroupDescription(unsigned int const&, int, int);
  virtual void GetCustomItemDescription(D_TYPES::D_TYPE, LONG, LONG, CString&);
  virtual void SetDTypeInfoObjectDisplayIfEmpty(DTypeInfoObject*, int);
  virtual LONG GetDTypeCount(D_TYPES::D_TYPE);
  virtual LONG GetDTypeCountUniqueIndex(D_TYPES::D_TYPE, int);
  virtual D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE, LONG, CString&, int&);
  virtual double get_double(D_TYPES::D_TYPE, LONG, bool*);
  virtual LONG get_long(D_TYPES::D_TYPE, LONG, bool*);
  virtual CVTXcommand* read_text(CString, D_TYPES::D_TYPE, LONG);
  virtual int can_insert_in_dim();
  virtual int can_insert_in_aln();
  virtual int can_insert_in_fet();
  virtual int can_insert_in_sweep();
  virtual int can_insert_in_between();
  virtual int is_start_block();
  virtual int is_end_block();
  virtual int is_pointed_to();
  virtual int is_alignment();
  virtual CTransform get_alignment(int, int);
  virtual int set_alignment(int, CTransform&, int);
  virtual void set_default_axes(int*);
  virtual void set_alignment_axes(int*);
  virtual int use_pointer(CVTXcommand*);
  virtual int use_datum_name(CString);
  virtual int use_datum_ptr(CVTXcommand*);
  virtual void replace_datum_ptr(CString, CVTXcommand*, CVTXcommand*);
  virtual void replace_datum_id(CString, CString);
  virtual int has_part_coords();
  virtual int has_cad_coords();
  virtual int has_machine_coords();
  virtual int changes_tip();
  virtual void update_with_offsets();
  virtual void update_part_coords(CVTXcommand*);
  virtual void update_machine_coords(CVTXcommand*, int, double);
  virtual void update_cad_coords(CVTXcommand*, CTransform*);
  virtual void markprivate(int);
  virtual void mark(int);
  virtual void mark_child();
  virtual void gp(int, int, int, CVTXcommand*, CPoint3&, int);
  virtual void pp(int, int, int, CVTXcommand*, double*, int);
  virtual int feature();
  virtual int is_feature();
  virtual int is_measured_feature_command(int, int);
  virtual int is_flow_command();
  virtual int is_featCtrlFrm();
  virtual int is_pointInfo();
  virtual int is_dimensionInfo();
  virtual int is_datdef();
  virtual int is_dimension();
  virtual int is_basic_dimension();
  virtual int is_dim_2dang();
  virtual int is_dim_3dang();
  virtual int is_dim_2ddist();
  virtual int is_dim_3ddist();
  virtual int is_dim_angularity();
  virtual int is_dim_concentricity();
  virtual int is_dim_coaxiality();
  virtual int is_dim_flatness();
  virtual int is_dim_parallelism();
  virtual int is_dim_perpendicularity();
  virtual int is_dim_profile();
  virtual int is_dim_roundness();
  virtual int is_dim_circularity();
  virtual int is_dim_cylindricity();
  virtual int is_dim_runout();
  virtual int is_dim_straightness();
  virtual bool StraightnessUsesSurfaceVector();
  virtual int is_dim_symmetry();
  virtual int is_dim_keyin();
  virtual int is_dim_start_location();
  virtual int is_dim_start_trueposition();
  virtual int is_dim_end_location();
  virtual int is_dim_end_trueposition();
  virtual int is_dim_location_axis();
  virtual int is_dim_tp_location_axis();
  virtual int is_hit();
  virtual int is_ready();
  virtual int is_SearchID();
  virtual int is_round_slot();
  virtual int is_square_slot();
  virtual int get_workplane();
  virtual CString get_id(int, int);
  virtual CString GetDisplayID(int);
  virtual void SetDisplayID(CString);
  virtual void set_id(CString);
  virtual void aaforw(int, int, double*, double*, int, CVTXcommand*);
  virtual void aaback(int, int, double*, double*, int, CVTXcommand*);
  virtual int get_num_inputs();
  virtual int get_inputs(CVTXcommand**);
  virtual CVTXcommand* set_input(CVTXcommand*, int, int);
  virtual void set_current_stats(CVTXstats*);
  virtual int find_nominals(CTransform&);
  virtual void useaxismaxminave(double*, double*, double*, double*, int, double, CArray<double, double>*, myOwnForMaxMinDev*, myOwnForMaxMinDev*);
  virtual void maxminave(double*, double*, double*, double*, CArray<double, double>*, myOwnForMaxMinDev*, myOwnForMaxMinDev*);
  virtual void flatness(double*, CArray<double, double>*, myOwnForMaxMinDev*, myOwnForMaxMinDev*, CPoint3&, CPoint3&);
  virtual void roundness(double*, CArray<double, double>*, myOwnForMaxMinDev*, myOwnForMaxMinDev*, CPoint3&, CPoint3&, double*);
  virtual void straitness(double*, CArray<double, double>*, myOwnForMaxMinDev*, myOwnForMaxMinDev*, CPoint3&, CPoint3&, double*);
  virtual void runout(double*, double*, double*, CArray<double, double>*, myOwnForMaxMinDev*, myOwnForMaxMinDev*);
  virtual void profile(int, double*, double*, double*, double*, CArray<double, double>*, myOwnForMaxMinDev*, myOwnForMaxMinDev*);
  virtual void left_the_local_group(int);
  virtual void left_the_global_group();
  virtual int does_draw_element_depend();
  virtual void draw_element(short);
  virtual void draw_selected_element(short);
  virtual CVTXbasic_hit* get_hit(int);
  virtual CFilterData* get_hit2(int);
  virtual void get_points(int, int, int, CVTXcommand*, int*, CVTXGenArray*&, int);
  virtual CVTXbasic_hit* get_samplehit(int);
  virtual void get_samplepoints(int, int, int, CVTXcommand*, int*, CVTXGenArray*&, int);
  virtual void get_circmovepoints(int, int, int, CVTXcommand*, int*, CVTXGenArray*&, int);
  virtual int check_sequence();
  virtual int can_delete();
  virtual int can_delete_partial(int, int);
  virtual void delete_partial(int, int);
  virtual void pre_delete_cleanup(CVTXcommand*, CVTXcommand*);
  virtual int can_insert_partial(int);
  virtual void insert_partial(int);
  virtual DWORD GetColor();
  virtual void SetColor(DWORD);
  virtual void copy_meas_to_theo();
  virtual void get_dcc_parameters();
  virtual int use_plane_vector();
  virtual int can_edit();
  virtual CString GetName();
  virtual void CopyNeededInfoFromOriginal(CVTXcommand*);
  virtual int bit(CBitVector const&);
  virtual int bit(int);
  virtual int check_align(int&);
  virtual CVTXcommand* get_sub_pointer();
  virtual int InsertAtEnd(int text = 1, int arms = 1, int = 0);
  virtual DWORD set_id_element(DWORD);
  virtual DWORD get_id_element(int);
  virtual DWORD set_selected_id_element(DWORD);
  virtual DWORD get_selected_id_element(int);
  virtual DWORD set_copy_id_element(DWORD);
  virtual DWORD get_copy_id_element(int);
  virtual float* id_offsets();
  virtual CPoint3 get_id_position();
  virtual void set_id_position(CPoint3);
  virtual CPoint3 get_id_leader();
  virtual void set_id_leader(CPoint3);
  virtual void SetIDLeader(CPoint3, LEADER_TYPE);
  virtual CPoint3 GetIDLeader(LEADER_TYPE);
  virtual CPoint3 GetIDSecondLeader(LEADER_TYPE);
  virtual void SetIDLeader_SecondPt(CPoint3, LEADER_TYPE);
  virtual CPoint3 GetIDLeader_SecondPt(LEADER_TYPE);
  virtual CPoint3 GetIDSecondLeader_SecondPt(LEADER_TYPE);
  virtual void SetIDLeader_2(CPoint3, LEADER_TYPE);
  virtual CPoint3 GetIDLeader_2(LEADER_TYPE);
  virtual void SetFeatureVector(CPoint3);
  virtual CPoint3 GetFeatureVector();
  virtual CPoint3 GetFeatureVector1();
  virtual CPoint3 GetFeatureVector2();
  virtual int GetFeature2Name();
  virtual int generates_motion();
  virtual int do_math(int, int);
  virtual int use_target();
  virtual void adjust_thickness(double, int, bool);
  virtual void adjust_thickness_edge(double, int, bool);
  virtual CVTXcommand* GetRmeasFeature();
  virtual CVTXcommand* GetRmeasFeatureX();
  virtual CVTXcommand* GetRmeasFeatureY();
  virtual CVTXcommand* GetRmeasFeatureZ();
  virtual void SetRmeasFeature(CVTXcommand*);
  virtual void SetRmeasFeatureX(CVTXcommand*);
  virtual void SetRmeasFeatureY(CVTXcommand*);
  virtual void SetRmeasFeatureZ(CVTXcommand*);
  virtual void SetRIRUPTMEASPoint(CStringList*);
  virtual void GetRIRUPTMEASVector(CPoint3&, CPoint3&);
  virtual void WriteRIRUHelperCode(PostOutFile*);
  virtual void WriteRIRUExportWarning(CStringList*);
  virtual void set_riru_output_settings(CString);
  virtual void ENDMESNotify();
  virtual void draw_feature_worst_dim_color(int, int);
  virtual DWORD GetCADObj(int);
  virtual DWORD SetCADObj(DWORD, int);
  virtual DWORD RemoveCADObj(DWORD);
  virtual void ResetCADObj();
  virtual LONG get_cad_recnum();
  virtual void set_cad_recnum(LONG);
  virtual int check_if_causes_manual_control();
  virtual int command_branches();
  virtual CVTXcommand* ConvertToNewFeature();
  virtual int IsMarkedForArm(int);
  virtual void SetExecuteOnArm(int, int);
  virtual int CouldOnlyExecuteOnArmOne(int);
  virtual int CommandRequiresSynchronization();
  virtual int CanExecuteOnOneArmOnly();
  virtual int CommandShouldAlwaysBeMarkedForAllArms();
  virtual int can_be_unmarked();
  virtual int should_print();
  virtual int stop_step_mode();
  virtual int needs_to_be_duplicated();
  virtual CVTXcommand* duplicate_object(int, int);
  virtual void delete_prev_instances(int&, bool);
  virtual void restore_next_instance();
  virtual int convert_field_line(LONG, LONG&, LONG&, D_TYPES::D_TYPE&, LONG&);
  virtual int is_in_local_group(LONG&, D_TYPES::D_TYPE, LONG);
  virtual CVTXcommand* GetArrayPointer(int);
  virtual CVTXcommand* GetArrayItemFromArrayExpression(CString const&);
  virtual CString ConvertCmdToArrayExpression();
  // The value of a variable the command defines; the base defines none and answers an
  // empty value.
  virtual CRiruVar GetVarValue(CString const& name);
  virtual int CreatesOrModifiesVar(CString const&, int, CString&, int&, int&);
  virtual int GetUsedVars(CStringList&, CStringList&);
  virtual void save_format();
  virtual void get_format(int*, int);
  virtual int has_diameter();
  virtual int IsRIRUNative();
  virtual void Parameter(CommandParameter, double*);
  virtual void Parameter(CommandParameter, double);
  virtual void Parameter(CommandParameter, long*);
  virtual void Parameter(CommandParameter, long);
  virtual void Parameter(CommandParameter, int*);
  virtual void Parameter(CommandParameter, int);
  virtual LONG GetRecordSID();
  virtual void SetRecordSID(LONG);
  virtual void scrolledOut();
  virtual int IsStartOfConditionalBlock();
  virtual int IsEndOfConditionalBlock();
  virtual int CommandHandlesUndo();
  virtual int HasCmdPointers();
  virtual int get_meastype();
  virtual void set_meastype(int);
  virtual CVTXcommand* get_mPtr_rmeas_feature();
  virtual void set_mPtr_rmeas_feature(CVTXcommand*);
  virtual int UpdateLoopAlignment(CVTXcommand*, CTransform&, int&, int&, int&, int&, int&);
  virtual void SetOriginalMachineToParts();
  virtual void ResetOriginalMachineToParts();
  virtual CTransform& GetOriginalMachineToParts();
  virtual int HasOriginalMachineToParts();
  virtual int GetRecordPartInfo(TplHandledArray<CRecordPartInfo>&);
  virtual int CanHyperLink(D_TYPES::D_TYPE, LONG);
  virtual int ExecuteHyperLink(D_TYPES::D_TYPE, LONG);
  virtual int BackExecuteHyperLink();
  virtual int hasMathException(int);
  virtual CVTXcommand* LookForDefaultTolerances(CVTXcommand*, int&);
  virtual void SetDefaultTolerances(double, double);
  virtual void GetDefaultTolerances(double&, double&);
  virtual int predecessors(CList<CVTXcommand*, CVTXcommand*>&);
  virtual void GetDependentCommands(CArray<CVTXcommand*, CVTXcommand*>&);
  virtual void GetOptimumTipVector(CPoint3&, CPoint3&, double*);
  virtual int IsTipVectorOK(CVTXtip_data*, int&, int, double, double);
  virtual CPoint3 GetStartPos();
  virtual CPoint3 GetEndPos();
  virtual int CheckVector(double*);
  virtual void GenerateHits();
  virtual void GenerateSampleHits();
  virtual int VerifyFeature(int);
  virtual int GetMeasureCount(CountMethod);
  virtual void SetMeasureCount(int);
  virtual int GetStationIndex();
  virtual void SetStationIndex(int);
  virtual int GetUsedInBundle();
  virtual void SetUsedInBundle(int);
  virtual CVTXcommand* GetNextStationCopy();
  virtual CVTXcommand* SaveStationCopy();
  // Takes the copy into the station-copy chain; false when the command keeps no station
  // copies or the copy is not of its kind (the copy then stays the caller's).
  virtual bool AddToEndOfStationCopies(CVTXcommand*);
  virtual void AddToEndOfPreviousInstanceList(CVTXcommand*);
  virtual void DeleteStationCopies();
  virtual void UnlinkNextStationCopy();
  virtual void SetBundleRMSError(double);
  virtual double GetBundleRMSError();
  virtual void SetBundleMaxAngleError(double);
  virtual double GetBundleMaxAngleError();
  virtual void SetBundlePointingError(double);
  virtual double GetBundlePointingError();
  virtual CVTXcommand* GetStationCopy(int);
  virtual bool SupportsHistogram();
  virtual ULONGLONG GetAncestorUID();
  virtual int IncrementSequenceNumber();
  virtual CPoint3 GetFirstPoint(LEADER_TYPE);
  virtual CVTXcommand* handleDeprecatedCommand();
  virtual int SetReportPartInfo(CReportProgramInfo*);
  virtual bool has_SlotVector();

  // ---- list (non-virtual) ----
  CVTXcommand* GetNext() const { return m_next; }
  CVTXcommand* GetPrev() const { return m_prev; }
  CVTXcommand* GetHeadPosition();
  CVTXcommand* GetTailPosition();
  void InsertBefore(CVTXcommand* before, int text, int arms);
  void InsertAfter(CVTXcommand* after, int text, int arms);
  void Remove();
  void Remove_Recursively();
  // Takes this command (last null) or the run this..last out of the list; deletes nothing.
  void Cut(CVTXcommand* last);
  CVTXcommand* getStartBlockCommand(CVTXcommand* end);
  CVTXcommand* getEndBlockCommand(CVTXcommand* start);
  int getBlockCommands(CVTXcommand*& start, CVTXcommand*& end);
  int betweenCommands(CVTXcommand* first, CVTXcommand* second);
  // The command with the id above this one (compound ids allowed), or null.
  CVTXcommand* is_id_above(CString id);
  // Raw link setters for the owner's list maintenance.
  void SetNextLink(CVTXcommand* c) { m_next = c; }
  void SetPrevLink(CVTXcommand* c) { m_prev = c; }

  // Regenerates the command's text and keeps the edit window and summary tree in step.
  void CallCreateText(int mode);

  // ---- context search ----
  // The nearest commands of the kinds asked by two masks, before this command (up) or
  // after it (down). found[i], bits1[i] and bits2[i] describe the i-th find in walk
  // order; found[0] is null when nothing is found. perArm (arms 1..4 at 0..3) collects
  // the nearest tip change of each arm and is not cleared here.
  void search_up(DWORD mask1, DWORD* bits1, CVTXcommand** found, DWORD mask2, DWORD* bits2,
                 CVTXcommand** perArm, int fcf);
  void search_down(DWORD mask1, DWORD* bits1, CVTXcommand** found, DWORD mask2, DWORD* bits2, int fcf);

  // Adds a command that must stay before this one (not null, not this, once).
  int addPredecessor(CVTXcommand* c, CList<CVTXcommand*, CVTXcommand*>& list);

  // ---- approach checks ----
  long CountTipsOnProbe();
  // Deletes a tip that the check added to the active probe (count grew past countBefore).
  void DeleteTipIfAdded(CVTXtip_data* tip, long countBefore);
  // The number of hits in the hit block of `hit` and its 1-based place there.
  void CountHits(CVTXcommand* hit, int& count, int& position);

  // ---- field access ----
  // The text form of a field; empty (found false) when the command has no such field.
  CString get_text(D_TYPES::D_TYPE type, LONG index, CString& text, int& number, bool* found);
  // The description list of the command's type, found once and cached (not owned).
  DTypeInfoObjectList* GetDTypeInfoList();
  // Appends every field entry of the description list; 0 without a list.
  int EnumerateDTypes(CPtrList& out);
  DTypeInfoObject* GetDTypeInfo(D_TYPES::D_TYPE type);

  // ---- identity ----
  ULONGLONG get_UID();
  void SetUID(ULONGLONG uid);
  void SetHeaderUID(ULONGLONG uid);
  int SetTemporaryUID(ULONGLONG uid);
  int ClearTemporaryUID();
  void MakeUIDUniqueToPartProgram(CVTXpart_program* target);
  ULONGLONG get_DuplicateUID() const { return m_duplicateUID; }
  ULONGLONG GetKey(int) { return get_UID(); }
  int AllocUIDs();
  int LoadCmdPointers();
  void FreeCmdPointers();
  UINT GetAutomationDefinedUniqueID() const { return m_automationId; }
  void SetAutomationDefinedUniqueID(UINT id);
  // Referenced commands (stored as UIDs in the file, resolved to pointers after load).
  int GetReferencedCount() const { return m_refCount; }
  void SetReferencedCount(int n) { m_refCount = n; }
  ULONGLONG* GetReferencedUIDs() { return m_refUIDs.get(); }
  CVTXcommand** GetReferencedCommands() { return m_refCommands.get(); }
  int GetSequenceNumber() const { return m_sequence; }
  void SetSequenceNumber(int n) { m_sequence = n; }

  // ---- flags, marking, execution ----
  void sbit(const CBitVector& flag, int value);
  void sbit(int flag, int value) { sbit(CBitVector(flag), value); }
  void toggle(const CBitVector& flag);
  void toggle(int flag) { toggle(CBitVector(flag)); }
  int execute(int a, int b);
  const CBitVector& GetFlags() const { return m_flags; }
  DWORD GetMarkWord() const { return m_markWord; }
  void SetMarkWord(DWORD w) { m_markWord = w; }

  // ---- arms ----
  void InitializeMultipleArmFlags();
  int CanExecuteOnMultipleArms();
  int IsMarkedForMoreThanOneArm();
  int NumberOfArmsCommandIsMarkedFor();
  int IsExecutedByArm(int arm);
  int IsExecutedByMoreThanOneArm();
  int IsExecutedByArmOnly(int arm);
  int GetExecutionArm(bool all);
  int CommandExecutionArmsMatchMyExecutionArms(CVTXcommand* other);
  int CommandHasExecutionArmInCommon(CVTXcommand* other);
  void MatchExecutionArmsToMine(CVTXcommand* other);
  int BlockIsMarkedForMultipleArms();
  void SetHasBeenExecuted(int arm, int value);
  int GetHasBeenExecuted(int arm);
  void SetHasBeenExecutedOnce(int arm, int value);
  int GetHasBeenExecutedOnce(int arm);
  void SetStepExecuteMode(int arm, int value);
  int GetStepExecuteMode(int arm);
  void SetWaitingForExecution(int arm, int value);
  int GetWaitingForExecution(int arm);
  static int m_bChangingArmMarkings;

  // ---- previous instances ----
  CVTXcommand* GetPrevInstance() const { return m_prevInstance; }
  CVTXcommand* GetInstanceRing() const { return m_instanceRing; }
  void SetPrevInstance(CVTXcommand* c) { m_prevInstance = c; }
  void SetInstanceRing(CVTXcommand* c) { m_instanceRing = c; }
  // Points the neighbours' instances past this command before it leaves the list.
  void unlinkPrevInstancePtrs();
  // 1 while delete_prev_instances deletes a chain.
  static int m_bDeletingInstances;
  // Replaces the command by the one its class answers for a deprecated command.
  static void handleDeprecatedCommand(CVTXcommand*& command);

  // ---- station copies of bundle alignments ----
  int IsBundledFeature();
  CVTXcommand* CreateStationCopyIfNeeded(int station);
  CVTXcommand* CreateActiveStationCopyIfNeeded();
  CVTXcommand* ReplaceActiveStationCopy();
  void DeleteCopyWithStationIndex(int station);

  // ---- small accessors ----
  CVTXpart_program* GetOwner() const { return m_owner; }
  HTREEITEM GetTreeItem() const { return m_treeItem; }
  void SetTreeItem(HTREEITEM item) { m_treeItem = item; }
  LONG GetIndent() const { return m_indent; }
  void SetIndent(LONG indent) { m_indent = indent; }
  CCommandResource* getCommandResource() const { return m_resource; }
  ULONGLONG GetCadSourceSeq() const { return m_cadSourceSeq; }
  void SetCadSourceSeq(ULONGLONG s) { m_cadSourceSeq = s; }
  void SetRIRUNative(int v) { m_riruNative = v; }
  void SetSupportedProbeTypes(UINT mask) { m_supportedProbeTypes = mask; }
  int GetMeasurementFailed() const { return m_measurementFailed; }
  void SetMeasurementFailed(int v) { m_measurementFailed = v; }

 protected:
  int m_kindWord = 0;  // bit 0: feature; bit 2: tested by LookForDefaultTolerances

  // Derived-command words: the base only initialises them.
  int m_derivedWord1 = 1;
  int m_derivedWord2 = 0;
  int m_derivedWord3 = 0;
  BYTE m_derivedByte1 = 0, m_derivedByte2 = 0, m_derivedByte3 = 1, m_derivedByte4 = 0;
  int m_derivedWord4 = 0;
  int m_derivedWord5 = 0;

 private:
  friend struct CMultiArmState;
  void InitFields(CVTXpart_program* owner);
  void FinishConstruction();
  int AssignUID(ULONGLONG n);
  void WithdrawUID();
  void DetachFromOwner();
  int ArmValue(int which, int arm);
  void SetArmValue(int which, int arm, int value);
  CVTXcommand* ChainTail();
  void LinkChainAfter(CVTXcommand* after, CVTXcommand* chainTail, bool fixInstances);
  void MarkArmsForInsert(int arms);
  int CanInsertAt(CVTXcommand* place);
  int OfferToGuidedBar();
  void RegenerateInsertedText(CVTXcommand* neighbour, bool before);
  void RegenerateChainText(CVTXcommand* tail);
  void UpdateLearnState();
  int PlaceAfterRefusal(CVTXcommand* cur, CVTXcommand* tail);
  int MarkingMode() const;
  void WaitingDiagnostic();

  int m_markingGuard = 0;
  CMultiArmState m_arms;
  int m_refCount = 0;
  int m_riruNative = 0;
  CBitVector m_flags;
  DWORD m_markWord = 0;
  int m_sequence = 0;
  CVTXpart_program* m_owner = nullptr;  // owns this command once it is linked
  CVTXcommand* m_prev = nullptr;
  CVTXcommand* m_next = nullptr;
  std::unique_ptr<CVTXcommand*[]> m_refCommands;  // owned array, elements not owned
  ULONGLONG m_cadSourceSeq = 0;
  std::unique_ptr<ULONGLONG[]> m_refUIDs;
  ULONGLONG m_uid = 0;
  int m_uidRegistered = 0;
  BYTE m_uidTemporary = 0;
  ULONGLONG m_duplicateUID = 0;
  CVTXcommand* m_prevInstance = nullptr;
  CVTXcommand* m_instanceRing = nullptr;
  LONG m_recordSID = 0;
  DTypeInfoObjectList* m_fieldDescriptions = nullptr;  // not owned: the process-wide list
  HTREEITEM m_treeItem = nullptr;
  LONG m_indent = 0;
  UINT m_supportedProbeTypes = 0xFFFF;
  std::unique_ptr<CTransform> m_originalMachineToParts;  // held while HasOriginal... is set
  int m_hasOriginalTransform = 0;
  UINT m_automationId = 0;
  CCommandResource* m_resource = nullptr;  // owned
  int m_measureCount = 0;
  int m_measurementFailed = 0;
};
