// Base behaviour of the common command operations that command classes override.
#include "core/command/command.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "geometry/core/Transform.h"

int CVTXcommand::type() { return 0; }
int CVTXcommand::FeatureMeasurementFailed() { return 0; }
void CVTXcommand::HandleTipRadiusChange(double) {}
int CVTXcommand::executeprivate(int, int) { return 0; }
void CVTXcommand::replace_ptr(CVTXcommand*, CVTXcommand*, int) {}
int CVTXcommand::ReplaceExpressionId(CString const&, CString const&) { return 0; }
void CVTXcommand::create_text(int) {}
void CVTXcommand::DrawClient(CDC*, CRect&, int, LONG) {}
void CVTXcommand::GetClientSize(CDC*, CSize&, bool, LONG) {}
int CVTXcommand::create_dialog(CDialog*&) { return 0; }
int CVTXcommand::update_dialog() { return 0; }
void CVTXcommand::postout(int, PostOutFile*) {}
void CVTXcommand::riru_out(int) {}
DWORD CVTXcommand::get_help_context() { return 1; }
int CVTXcommand::postin(int, CStringList*, CStringList*) { return 0; }
unsigned int CVTXcommand::get_send_report_stats() { return 2; }
double CVTXcommand::get_plus_tol() { return 0.0; }
double CVTXcommand::get_minus_tol(int) { return 0.0; }
double CVTXcommand::get_bonus_tol() { return 0.0; }
double CVTXcommand::get_max() { return 0.0; }
double CVTXcommand::get_min() { return 0.0; }
double CVTXcommand::get_measured() { return 0.0; }
double CVTXcommand::get_nominal() { return 0.0; }
double CVTXcommand::get_deviation() { return 0.0; }
double CVTXcommand::get_devang() { return 0.0; }
bool CVTXcommand::IsBilateral() const { return false; }
double CVTXcommand::get_outtol(int) { return 0.0; }
int CVTXcommand::is_within_tol_percent() { return 0; }
int CVTXcommand::IsWithinTolPercent(double, double, double) { return 0; }
int CVTXcommand::is_in_tol() { return 0; }
double CVTXcommand::get_mean() { return 0.0; }
double CVTXcommand::get_stddev() { return 0.0; }
CPoint3 CVTXcommand::get_deviation_vector() { return CPoint3(); }
CPoint3 CVTXcommand::get_deviation_position() { return CPoint3(); }
int CVTXcommand::get_axis() { return 0; }
int CVTXcommand::set_axis(int) { return 0; }
void CVTXcommand::set_arrow_mult(double) {}
void CVTXcommand::set_plus_tol(double, int) {}
void CVTXcommand::set_minus_tol(double, int) {}
CArray<CVTXPointInfo*, CVTXPointInfo*>* CVTXcommand::get_PointInfoArray() { return nullptr; }
int* CVTXcommand::get_dim_display_num_chars() { return nullptr; }
CVTXcommand* CVTXcommand::get_end_location() { return nullptr; }
CVTXcommand* CVTXcommand::get_feature1() { return nullptr; }
CVTXcommand* CVTXcommand::get_feature2() { return nullptr; }
CVTXcommand* CVTXcommand::get_feature3() { return nullptr; }
CVTXcommand* CVTXcommand::get_feature4() { return nullptr; }
CVTXcommand* CVTXcommand::get_next_feature(int&) { return nullptr; }
int CVTXcommand::get_num_features() { return 0; }
CArray<double, double>* CVTXcommand::get_devarray() { return nullptr; }
CArray<int, int>* CVTXcommand::get_analpolararray() { return nullptr; }
myOwnForMaxMinDev* CVTXcommand::get_maxdev() { return nullptr; }
myOwnForMaxMinDev* CVTXcommand::get_mindev() { return nullptr; }
CArray<int, int>* CVTXcommand::get_show_anal_array() { return nullptr; }
void CVTXcommand::savestats() {}
int CVTXcommand::get_graph_anal_options() { return 0; }
void CVTXcommand::set_graph_anal_options(int) {}
int CVTXcommand::get_text_anal_options() { return 0; }
void CVTXcommand::set_text_anal_options(int) {}
void CVTXcommand::graphical_analysis(int, CVTXcommand*, int) {}
void CVTXcommand::textual_analysis(int) {}
void CVTXcommand::remove_graphical_analysis() {}
unsigned int CVTXcommand::GetUI_ID() { return 0; }
unsigned int CVTXcommand::GetImageNumber() { return 0; }
CString CVTXcommand::GetRIRULabel(int) { return CString(); }
CString CVTXcommand::GetAdditionalHeaderLineInformation() { return CString(); }
void CVTXcommand::CallSetupFlagsOnInternalCommands(int, int, int) {}
CString CVTXcommand::GetCOPID() { return CString(); }
DTypeInfoObjectList* CVTXcommand::InitializeDTypeInformation() { return nullptr; }
int CVTXcommand::GetDTypeFormat(DTypeInfoFormat&, D_TYPES::D_TYPE, LONG) { return 0; }
int CVTXcommand::ShowGroup(unsigned int const&) { return 1; }
LONG CVTXcommand::GetGroupCount(unsigned int const&, int, LONG) { return 0; }
int CVTXcommand::TrackGroupTypeIndices(unsigned int const&) { return 0; }
CString CVTXcommand::GetGroupDescription(unsigned int const&, int, int) { return CString(); }
void CVTXcommand::GetCustomItemDescription(D_TYPES::D_TYPE, LONG, LONG, CString&) {}
void CVTXcommand::SetDTypeInfoObjectDisplayIfEmpty(DTypeInfoObject*, int) {}
LONG CVTXcommand::GetDTypeCountUniqueIndex(D_TYPES::D_TYPE, int) { return 0; }
CVTXcommand* CVTXcommand::read_text(CString, D_TYPES::D_TYPE, LONG) { return nullptr; }
int CVTXcommand::can_insert_in_dim() { return 0; }
int CVTXcommand::can_insert_in_aln() { return 0; }
int CVTXcommand::can_insert_in_fet() { return 0; }
int CVTXcommand::can_insert_in_sweep() { return 0; }
int CVTXcommand::can_insert_in_between() { return 1; }
int CVTXcommand::is_start_block() { return 0; }
int CVTXcommand::is_end_block() { return 0; }
int CVTXcommand::is_pointed_to() { return 0; }
int CVTXcommand::is_alignment() { return 0; }
int CVTXcommand::use_pointer(CVTXcommand*) { return 0; }
int CVTXcommand::use_datum_name(CString) { return 0; }
int CVTXcommand::use_datum_ptr(CVTXcommand*) { return 0; }
void CVTXcommand::replace_datum_ptr(CString, CVTXcommand*, CVTXcommand*) {}
void CVTXcommand::replace_datum_id(CString, CString) {}
int CVTXcommand::has_part_coords() { return 0; }
int CVTXcommand::has_cad_coords() { return 0; }
int CVTXcommand::has_machine_coords() { return 0; }
int CVTXcommand::changes_tip() { return 0; }
void CVTXcommand::update_with_offsets() {}
void CVTXcommand::update_part_coords(CVTXcommand*) {}
void CVTXcommand::update_machine_coords(CVTXcommand*, int, double) {}
void CVTXcommand::markprivate(int) {}
void CVTXcommand::mark_child() {}
void CVTXcommand::pp(int, int, int, CVTXcommand*, double*, int) {}
int CVTXcommand::feature() { return 0; }
int CVTXcommand::is_measured_feature_command(int, int) { return 0; }
int CVTXcommand::is_flow_command() { return 0; }
int CVTXcommand::is_featCtrlFrm() { return 0; }
int CVTXcommand::is_pointInfo() { return 0; }
int CVTXcommand::is_dimensionInfo() { return 0; }
int CVTXcommand::is_datdef() { return 0; }
int CVTXcommand::is_dimension() { return 0; }
int CVTXcommand::is_basic_dimension() { return 0; }
int CVTXcommand::is_dim_2dang() { return 0; }
int CVTXcommand::is_dim_3dang() { return 0; }
int CVTXcommand::is_dim_2ddist() { return 0; }
int CVTXcommand::is_dim_3ddist() { return 0; }
int CVTXcommand::is_dim_angularity() { return 0; }
int CVTXcommand::is_dim_concentricity() { return 0; }
int CVTXcommand::is_dim_coaxiality() { return 0; }
int CVTXcommand::is_dim_flatness() { return 0; }
int CVTXcommand::is_dim_parallelism() { return 0; }
int CVTXcommand::is_dim_perpendicularity() { return 0; }
int CVTXcommand::is_dim_profile() { return 0; }
int CVTXcommand::is_dim_roundness() { return 0; }
int CVTXcommand::is_dim_circularity() { return 0; }
int CVTXcommand::is_dim_cylindricity() { return 0; }
int CVTXcommand::is_dim_runout() { return 0; }
int CVTXcommand::is_dim_straightness() { return 0; }
bool CVTXcommand::StraightnessUsesSurfaceVector() { return true; }
int CVTXcommand::is_dim_symmetry() { return 0; }
int CVTXcommand::is_dim_keyin() { return 0; }
int CVTXcommand::is_dim_start_location() { return 0; }
int CVTXcommand::is_dim_start_trueposition() { return 0; }
int CVTXcommand::is_dim_end_location() { return 0; }
int CVTXcommand::is_dim_end_trueposition() { return 0; }
int CVTXcommand::is_dim_location_axis() { return 0; }
int CVTXcommand::is_dim_tp_location_axis() { return 0; }
int CVTXcommand::is_hit() { return 0; }
int CVTXcommand::is_ready() { return 1; }
int CVTXcommand::is_SearchID() { return 0; }
int CVTXcommand::is_round_slot() { return 0; }
int CVTXcommand::is_square_slot() { return 0; }
int CVTXcommand::get_workplane() { return 0; }
CString CVTXcommand::get_id(int, int) { return CString(); }
CString CVTXcommand::GetDisplayID(int) { return CString(); }
void CVTXcommand::SetDisplayID(CString) {}
void CVTXcommand::set_id(CString) {}
void CVTXcommand::aaforw(int, int, double*, double*, int, CVTXcommand*) {}
void CVTXcommand::aaback(int, int, double*, double*, int, CVTXcommand*) {}
int CVTXcommand::get_num_inputs() { return 0; }
int CVTXcommand::get_inputs(CVTXcommand**) { return 0; }
void CVTXcommand::set_current_stats(CVTXstats*) {}
void CVTXcommand::left_the_local_group(int) {}
void CVTXcommand::left_the_global_group() {}
int CVTXcommand::does_draw_element_depend() { return 0; }
void CVTXcommand::draw_element(short) {}
void CVTXcommand::draw_selected_element(short) {}
CVTXbasic_hit* CVTXcommand::get_hit(int) { return nullptr; }
CFilterData* CVTXcommand::get_hit2(int) { return nullptr; }
CVTXbasic_hit* CVTXcommand::get_samplehit(int) { return nullptr; }
int CVTXcommand::check_sequence() { return 0; }
int CVTXcommand::can_delete() { return 1; }
int CVTXcommand::can_delete_partial(int, int) { return 0; }
void CVTXcommand::delete_partial(int, int) {}
int CVTXcommand::can_insert_partial(int) { return 0; }
void CVTXcommand::insert_partial(int) {}
DWORD CVTXcommand::GetColor() { return 0; }
void CVTXcommand::SetColor(DWORD) {}
void CVTXcommand::copy_meas_to_theo() {}
void CVTXcommand::get_dcc_parameters() {}
int CVTXcommand::use_plane_vector() { return 0; }
int CVTXcommand::can_edit() { return 1; }
CString CVTXcommand::GetName() { return CString(); }
int CVTXcommand::check_align(int&) { return 0; }
CVTXcommand* CVTXcommand::get_sub_pointer() { return nullptr; }
DWORD CVTXcommand::set_id_element(DWORD) { return 0; }
DWORD CVTXcommand::get_id_element(int) { return 0; }
DWORD CVTXcommand::set_selected_id_element(DWORD) { return 0; }
DWORD CVTXcommand::get_selected_id_element(int) { return 0; }
DWORD CVTXcommand::set_copy_id_element(DWORD) { return 0; }
DWORD CVTXcommand::get_copy_id_element(int) { return 0; }
float* CVTXcommand::id_offsets() { return nullptr; }
CPoint3 CVTXcommand::get_id_position() { return CPoint3(); }
void CVTXcommand::set_id_position(CPoint3) {}
CPoint3 CVTXcommand::get_id_leader() { return CPoint3(); }
void CVTXcommand::set_id_leader(CPoint3) {}
void CVTXcommand::SetIDLeader(CPoint3, LEADER_TYPE) {}
CPoint3 CVTXcommand::GetIDLeader(LEADER_TYPE) { return CPoint3(); }
CPoint3 CVTXcommand::GetIDSecondLeader(LEADER_TYPE) { return CPoint3(); }
void CVTXcommand::SetIDLeader_SecondPt(CPoint3, LEADER_TYPE) {}
CPoint3 CVTXcommand::GetIDLeader_SecondPt(LEADER_TYPE) { return CPoint3(); }
CPoint3 CVTXcommand::GetIDSecondLeader_SecondPt(LEADER_TYPE) { return CPoint3(); }
void CVTXcommand::SetIDLeader_2(CPoint3, LEADER_TYPE) {}
CPoint3 CVTXcommand::GetIDLeader_2(LEADER_TYPE) { return CPoint3(); }
void CVTXcommand::SetFeatureVector(CPoint3) {}
CPoint3 CVTXcommand::GetFeatureVector() { return CPoint3(); }
CPoint3 CVTXcommand::GetFeatureVector1() { return CPoint3(); }
CPoint3 CVTXcommand::GetFeatureVector2() { return CPoint3(); }
int CVTXcommand::GetFeature2Name() { return 0; }
int CVTXcommand::generates_motion() { return 0; }
int CVTXcommand::do_math(int, int) { return 1; }
int CVTXcommand::use_target() { return 0; }
void CVTXcommand::adjust_thickness(double, int, bool) {}
void CVTXcommand::adjust_thickness_edge(double, int, bool) {}
CVTXcommand* CVTXcommand::GetRmeasFeature() { return nullptr; }
CVTXcommand* CVTXcommand::GetRmeasFeatureX() { return nullptr; }
CVTXcommand* CVTXcommand::GetRmeasFeatureY() { return nullptr; }
CVTXcommand* CVTXcommand::GetRmeasFeatureZ() { return nullptr; }
void CVTXcommand::SetRmeasFeature(CVTXcommand*) {}
void CVTXcommand::SetRmeasFeatureX(CVTXcommand*) {}
void CVTXcommand::SetRmeasFeatureY(CVTXcommand*) {}
void CVTXcommand::SetRmeasFeatureZ(CVTXcommand*) {}
void CVTXcommand::SetRIRUPTMEASPoint(CStringList*) {}
void CVTXcommand::GetRIRUPTMEASVector(CPoint3&, CPoint3&) {}
void CVTXcommand::set_riru_output_settings(CString) {}
void CVTXcommand::ENDMESNotify() {}
void CVTXcommand::draw_feature_worst_dim_color(int, int) {}
DWORD CVTXcommand::GetCADObj(int) { return 0; }
DWORD CVTXcommand::SetCADObj(DWORD, int) { return 0; }
DWORD CVTXcommand::RemoveCADObj(DWORD) { return 0; }
void CVTXcommand::ResetCADObj() {}
LONG CVTXcommand::get_cad_recnum() { return 0; }
void CVTXcommand::set_cad_recnum(LONG) {}
int CVTXcommand::check_if_causes_manual_control() { return 0; }
int CVTXcommand::command_branches() { return 0; }
int CVTXcommand::CanExecuteOnOneArmOnly() { return 1; }
int CVTXcommand::CommandShouldAlwaysBeMarkedForAllArms() { return 0; }
int CVTXcommand::convert_field_line(LONG, LONG&, LONG&, D_TYPES::D_TYPE&, LONG&) { return 1; }
int CVTXcommand::is_in_local_group(LONG&, D_TYPES::D_TYPE, LONG) { return 0; }
int CVTXcommand::CreatesOrModifiesVar(CString const&, int, CString&, int&, int&) { return 0; }
int CVTXcommand::GetUsedVars(CStringList&, CStringList&) { return 0; }
void CVTXcommand::save_format() {}
void CVTXcommand::get_format(int*, int) {}
int CVTXcommand::has_diameter() { return 0; }
void CVTXcommand::Parameter(CommandParameter, double) {}
void CVTXcommand::Parameter(CommandParameter, long) {}
void CVTXcommand::Parameter(CommandParameter, int) {}
void CVTXcommand::scrolledOut() {}
int CVTXcommand::IsStartOfConditionalBlock() { return 0; }
int CVTXcommand::IsEndOfConditionalBlock() { return 0; }
int CVTXcommand::CommandHandlesUndo() { return 0; }
int CVTXcommand::HasCmdPointers() { return 0; }
int CVTXcommand::get_meastype() { return -1; }
void CVTXcommand::set_meastype(int) {}
CVTXcommand* CVTXcommand::get_mPtr_rmeas_feature() { return nullptr; }
void CVTXcommand::set_mPtr_rmeas_feature(CVTXcommand*) {}
int CVTXcommand::GetRecordPartInfo(TplHandledArray<CRecordPartInfo>&) { return 0; }
int CVTXcommand::CanHyperLink(D_TYPES::D_TYPE, LONG) { return 0; }
int CVTXcommand::ExecuteHyperLink(D_TYPES::D_TYPE, LONG) { return 0; }
int CVTXcommand::BackExecuteHyperLink() { return 0; }
int CVTXcommand::hasMathException(int) { return 0; }
void CVTXcommand::SetDefaultTolerances(double, double) {}
int CVTXcommand::predecessors(CList<CVTXcommand*, CVTXcommand*>&) { return 0; }
void CVTXcommand::GetDependentCommands(CArray<CVTXcommand*, CVTXcommand*>&) {}
void CVTXcommand::GenerateHits() {}
void CVTXcommand::GenerateSampleHits() {}
int CVTXcommand::VerifyFeature(int) { return 1; }
int CVTXcommand::GetStationIndex() { return 0; }
void CVTXcommand::SetStationIndex(int) {}
int CVTXcommand::GetUsedInBundle() { return 0; }
void CVTXcommand::SetUsedInBundle(int) {}
CVTXcommand* CVTXcommand::GetNextStationCopy() { return nullptr; }
CVTXcommand* CVTXcommand::SaveStationCopy() { return nullptr; }
bool CVTXcommand::AddToEndOfStationCopies(CVTXcommand*) { return false; }
void CVTXcommand::DeleteStationCopies() {}
void CVTXcommand::UnlinkNextStationCopy() {}
void CVTXcommand::SetBundleRMSError(double) {}
double CVTXcommand::GetBundleRMSError() { return 0.0; }
void CVTXcommand::SetBundleMaxAngleError(double) {}
double CVTXcommand::GetBundleMaxAngleError() { return 0.0; }
void CVTXcommand::SetBundlePointingError(double) {}
double CVTXcommand::GetBundlePointingError() { return 0.0; }
CVTXcommand* CVTXcommand::GetStationCopy(int) { return nullptr; }
bool CVTXcommand::SupportsHistogram() { return false; }
CPoint3 CVTXcommand::GetFirstPoint(LEADER_TYPE) { return CPoint3(); }
int CVTXcommand::SetReportPartInfo(CReportProgramInfo*) { return 0; }
bool CVTXcommand::has_SlotVector() { return false; }

unsigned int CVTXcommand::GetCommandSupportsProbeType() { return m_supportedProbeTypes; }
CVTXcommand* CVTXcommand::read_dialog(CDialog*, CVTXcommand** out) {
  if (out) *out = nullptr;
  return nullptr;
}
// The CAD library's tagging call is not available to the command model: the CAD
// object is answered unchanged; the CAD folder tags it when it exports the command.
DWORD CVTXcommand::Igespostout(DWORD cadObject, int, CVTXcommand*, int) { return cadObject; }
DWORD CVTXcommand::Despostout(DWORD a0, int a1, CVTXcommand* a2, int a3) { return Igespostout(a0, a1, a2, a3); }
int CVTXcommand::IsSupportedBySchema(int schema) { return schema >= 526 ? 1 : 0; }
CVTXcommand* CVTXcommand::GetNextTopLevelCommand() { return GetNext(); }
double CVTXcommand::get_arrow_mult() { return m_owner ? m_owner->ArrowMultiplier : 1.0; }
void CVTXcommand::get_diminfo_string(int, int, int, EDimInfoGraphOption, short*, short*, short*, CString* out, CString, int) {
  if (out) out->Empty();
}
void CVTXcommand::get_PointInfo_string(CVTXPointInfo*, int, CString* out, int, int, double, int, CString) {
  if (out) out->Empty();
}
CVTXcommand* CVTXcommand::get_first_feature(int& index) {
  index = 0;
  return nullptr;
}
void CVTXcommand::set_default_diminfo_order(int* order) {
  if (order) for (int i = 0; i < 9; ++i) order[i] = 0;
}
void CVTXcommand::set_default_PointInfo_order(int* order) {
  if (order) for (int i = 0; i < 4; ++i) order[i] = 0;
}
CString CVTXcommand::TypeDescription() { return S_MENU_NONE; }
double CVTXcommand::get_double(D_TYPES::D_TYPE, LONG, bool* found) {
  if (found) *found = false;
  return 0.0;
}
LONG CVTXcommand::get_long(D_TYPES::D_TYPE, LONG, bool* found) {
  if (found) *found = false;
  return 0;
}
CTransform CVTXcommand::get_alignment(int, int) { return CTransform(); }
int CVTXcommand::set_alignment(int, CTransform&, int) { return 0; }
void CVTXcommand::set_alignment_axes(int* axes) {
  if (!axes) return;
  axes[0] = 1202;
  axes[1] = 1203;
  axes[2] = 1204;
  axes[3] = 0;
}
void CVTXcommand::update_cad_coords(CVTXcommand*, CTransform*) {}
void CVTXcommand::gp(int, int, int, CVTXcommand*, CPoint3& out, int) { out = CPoint3(); }
int CVTXcommand::is_feature() { return m_kindWord & 1; }
CVTXcommand* CVTXcommand::set_input(CVTXcommand* c, int, int) { return c; }
int CVTXcommand::find_nominals(CTransform&) { return -1; }

void CVTXcommand::get_points(int, int, int, CVTXcommand*, int* count, CVTXGenArray*&, int) { if (count) *count = 0; }
void CVTXcommand::get_samplepoints(int, int, int, CVTXcommand*, int* count, CVTXGenArray*&, int) { if (count) *count = 0; }
void CVTXcommand::get_circmovepoints(int, int, int, CVTXcommand*, int* count, CVTXGenArray*&, int) { if (count) *count = 0; }
void CVTXcommand::pre_delete_cleanup(CVTXcommand*, CVTXcommand*) {}
void CVTXcommand::CopyNeededInfoFromOriginal(CVTXcommand* original) {
  if (!original) return;
  m_recordSID = original->m_recordSID;
  original->m_recordSID = 0;
}
CVTXcommand* CVTXcommand::ConvertToNewFeature() { return this; }
int CVTXcommand::IsRIRUNative() { return m_riruNative; }
void CVTXcommand::Parameter(CommandParameter, double* out) { if (out) *out = 0.0; }
void CVTXcommand::Parameter(CommandParameter, long* out) { if (out) *out = 0; }
void CVTXcommand::Parameter(CommandParameter, int* out) { if (out) *out = 0; }
LONG CVTXcommand::GetRecordSID() { return m_recordSID; }
void CVTXcommand::SetRecordSID(LONG sid) { m_recordSID = sid; }
int CVTXcommand::UpdateLoopAlignment(CVTXcommand*, CTransform&, int&, int&, int&, int&, int&) { return 0; }
CVTXcommand* CVTXcommand::LookForDefaultTolerances(CVTXcommand*, int& found) {
  found = 0;
  return nullptr;
}
void CVTXcommand::GetDefaultTolerances(double& plus, double& minus) { plus = minus = 0.0; }
void CVTXcommand::SetMeasureCount(int n) { m_measureCount = n; }
CVTXcommand* CVTXcommand::handleDeprecatedCommand() { return this; }
