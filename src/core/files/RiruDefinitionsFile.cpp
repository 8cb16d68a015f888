#include "core/files/RiruDefinitionsFile.h"

#include "core/program/PostOutFile.h"
#include "core/vocabulary/Vocabulary.h"

namespace {

// A macro: the string that names it (0: the next name of the auto-feature list), its
// parameter list and its body lines.
struct Macro {
  UINT name;
  const wchar_t* parameters;
  std::initializer_list<const wchar_t*> body;
};

const Macro kMacros[] = {
    {12037, L"'id','refid'", {L"CONST/POINT,F(id),TR,FA(refid)"}},
    {12038, L"'id','refid1','refid2','refid3'",
     {L"CONST/LINE,F(LINE_HELPER),INTOF,FA(refid1),FA(refid2)", L"CONST/POINT,F(id),INTOF,FA(refid3),F(LINE_HELPER)"}},
    {12040, L"'id','refid'", {L"CONST/CIRCLE,F(id),TR,FA(refid)"}},
    {12041, L"'id','refid'", {L"CONST/LINE,F(id),TR,FA(refid)"}},
    {12042, L"'id','refid'", {L"CONST/CONE,F(id),TR,FA(refid)"}},
    {12043, L"'id','refid'", {L"CONST/CYLINDER,F(id),TR,FA(refid)"}},
    {12044, L"'id','refid'", {L"CONST/PLANE,F(id),TR,FA(refid)"}},
    {12045, L"'id','refid1','refid2'", {}},
    {12046, L"'id','refid1','refid2'", {}},
    {12047, L"'id','refid1','refid2'", {}},
    {12048, L"'id','refid'", {}},
    {12049, L"'id',inputslist", {L"F(label)=FEAT/CIRCLE,INNER,CART,x,y,z,i,j,k,diam"}},
    {12050, L"'id',inputslist", {}},
    {12051, L"'id',inputslist", {}},
    {12052, L"'id',inputslist", {}},
    {12053, L"'id',inputslist", {}},
    {12054, L"'id',inputslist", {}},
    {12055, L"'id','refid'", {}},
    {12056, L"'id','refid'", {}},
    {12058, L"'id','refid'", {}},
    {12059, L"'id','refid'", {}},
    {12060, L"'id','refid'", {}},
    {12061, L"'id','refid'", {}},
    {12062, L"'id',inputslist",
     {L"F(id)=FEAT/CPARLN,INNER,ROUND,CART,0,0,0,0,0,1,0,1,0,1,1", L"$$ fill in correct values when we find out how"}},
    {12063, L"'id','refid'", {L"CONST/PLANE,F(id),TR,FA(refid)"}},
    {12064, L"alignlist,'axis',mathtype,constraint,offsetx,offsety,offsetz,offsetangle,itemslist", {}},
    {12065,
     L"alignlist,mathtype,constraint,offsetx,offsety,offsetz,offsetangle1,offsetangle2,offsetangle3,itemslist", {}},
    {13065, L"'id','featid',nominal,minustol,plustol", {}},
    {13046,
     L"'id','featid1','axis',nominal,plustol,minustol,measured,grapicala,textuala,multiplier,outputtype,anglecomp", {}},
    {13047, L"'id','featid1',plustol,minustol,measured,unittype,grapicala,textuala,multiplier,outputtype", {}},
    {13048, L"'id','featid1',plustol,length,nomangle,unittype,grapicala,textuala,multiplier,outputtype", {}},
    {13049, L"'id','featid1','featid2',plustol,length,unittype,grapicala,textuala,multiplier,outputtype", {}},
    {13034, L"'id',measured,nominal,plustol,minustol,outputtype", {}},
    {13037,
     L"'id','featid1','featid2',nominal,plustol,minustol,measured,perporpara,featid3,radiustype,unittype,grapicala,"
     L"textuala,multiplier,outputtype",
     {}},
    {12094, L"axis1,axis2,'featid1','featid2'", {}},
    {12164, L"Sphere,EndEffector,Assembly,DevX,DevY,DevZ", {}},
    {12165, L"leapfrogtype,numhits,full", {}},
    {0, L"'id', x, y, z, i, j, k, thickness_type, thickness, snap, auto_move, auto_move_distance",
     {L"  MODE/AUTO,MAN", L"  MEAS/POINT,F(id),1", L"  ENDMES"}},
    {0,
     L"'id', x, y, z, i, j, k, thickness_type, thickness, snap, auto_move, auto_move_distance, 'rmeas', init, perm, "
     L"spacer",
     {L"  MODE/AUTO,MAN", L"  RMEAS/POINT,F(id),1,VECBLD,spacer,perm", L"  ENDMES"}},
    {0,
     L"'id', x, y, z, i, j, k, thickness_type, thickness, snap, auto_move, auto_move_distance, 'rmeas', "
     L"measure_order, surf_x, surf_y, surf_z, init, perm, spacer, indent, depth",
     {L"  MODE/AUTO,MAN", L"  RMEAS/POINT,F(id),1,VECBLD,spacer,perm", L"  ENDMES"}},
    {0,
     L"'id', x, y, z, i, j, k, thickness_type, thickness, snap, auto_move, auto_move_distance, 'rmeas', vec1_x, "
     L"vec1_y, vec1_z, vec2_x, vec2_y, vec2_z, int_or_ext, perm, spacer, indent1, indent2",
     {L"  MODE/AUTO,MAN", L"  RMEAS/POINT,F(id),1,VECBLD,spacer,perm", L"  ENDMES"}},
    {0,
     L"'id', x, y, z, i, j, k, thickness_type, thickness, snap, auto_move, auto_move_distance, 'rmeas', vec1_i, "
     L"vec1_j, vec1_k, vec2_i, vec2_j, vec2_k, spacer, indent1, indent2, indent3",
     {L"  MODE/AUTO,MAN", L"  RMEAS/POINT,F(id),1,VECBLD,spacer,3", L"  ENDMES"}},
    {0,
     L"'id', x, y, z, i, j, k, thickness_type, thickness, auto_move, auto_move_distance, 'rmeas', increment, "
     L"tolerance,search_type, width, length, midpoint_x, midpoint_y, midpoint_z",
     {L"  MODE/AUTO,MAN", L"  RMEAS/POINT,F(id),1,FA(rmeas)", L"  ENDMES"}},
    {0,
     L"'id', x, y, z, i, j, k, thickness_type, thickness, algorithm, math_type, read_pos_on_error, auto_move, "
     L"auto_move_distance, 'rmeas', read_pos, find_hole, remeasure, n_hits, init, perm, spacer, pitch, sang, eang, "
     L"depth, ang_i, ang_j, ang_k, hits",
     {L"  MODE/AUTO,MAN", L"  RMEAS/CIRCLE,F(id),n_hits,VECBLD,spacer,perm", L"  ENDMES"}},
    {0,
     L"'id', x, y, z, i, j, k, thickness_type, thickness, algorithm, math_type, read_pos_on_error, auto_move, "
     L"auto_move_distance, 'rmeas', read_pos, find_hole, remeasure, n_hits, init, perm, spacer, pitch, sang, eang, "
     L"depth, ang_i, ang_j, ang_k, hits",
     {L"  MODE/AUTO,MAN", L"  RMEAS/CYLNDR,F(id),n_hits,VECBLD,spacer,perm", L"  ENDMES"}},
    {0,
     L"'id', x, y, z, i, j, k, minor_axis, thickness_type, thickness, read_pos_on_error, auto_move, "
     L"auto_move_distance, 'rmeas', read_pos, n_hits, init, perm, spacer, sang, eang, depth, hits",
     {L"  MODE/AUTO,MAN", L"  RMEAS/ELLIPS,F(id),n_hits,VECBLD,spacer,perm", L"  ENDMES"}},
    {0,
     L"'id', x, y, z, i, j, k, slot_i, slot_j, slot_k, thickness_type, thickness, on_error, auto_move, "
     L"auto_move_distance, 'rmeas', read_pos, find_hole, remeasure, init, perm, spacer, depth, n_hits, hits",
     {L"  MODE/AUTO,MAN", L"  RMEAS/CPARLN,F(id),6,VECBLD,spacer,perm", L"  ENDMES"}},
    {0,
     L"'id', x, y, z, i, j, k, slot_i, slot_j, slot_k, thickness_type, thickness, on_error, auto_move, "
     L"auto_move_distance, 'rmeas', read_pos, find_hole, remeasure, init, perm, spacer, depth, minmax, "
     L"corner_radius, hits",
     {L"  MODE/AUTO,MAN", L"  RMEAS/CPARLN,F(id),5,VECBLD,spacer,perm", L"  ENDMES"}},
    {0,
     L"'id', x, y, z, i, j, k, diam, height, thickness_type, thickness, algorithm, on_error, auto_move, "
     L"auto_move_distance, 'rmeas', read_pos, n_hits, n_rows, init, perm, spacer, sang, eang, depth, ang_i, ang_j, "
     L"ang_k, hits",
     {L"  MODE/AUTO,MAN", L"  RMEAS/SPHERE,F(id),n_hits*n_rows,FA(rmeas)", L"  ENDMES"}},
    {0,
     L"'id', x, y, z, i, j, k, thickness_type, thickness, auto_move, auto_move_distance, n_hits, n_rows, init, perm, "
     L"spacer, sang, eang, depth, ang_i, ang_j, ang_k, hits",
     {L"  MODE/AUTO,MAN", L"  RMEAS/CONE,F(id),n_hits*n_rows,FA(rmeas)", L"  ENDMES"}},
    {0,
     L"'id', x, y, z, i, j, k, thickness_type, thickness, on_error, auto_move, auto_move_distance, 'rmeas', "
     L"read_pos, find_hole, remeasure, init, perm, spacer, indent, depth, radius",
     {L"  MODE/AUTO,MAN", L"  RMEAS/PARPLN,F(id),4,FA(rmeas)", L"  ENDMES"}},
};

const wchar_t* const kFeatures[] = {
    L"F(VTX_DP)=FEAT/POINT,0,0,0,0,0,1",
    L"F(VTX_XA)=FEAT/LINE,UNBND,CART,0,0,0,1,0,0,0,1,0",
    L"F(VTX_YA)=FEAT/LINE,UNBND,CART,0,0,0,0,1,0,0,0,1",
    L"F(VTX_ZA)=FEAT/LINE,UNBND,CART,0,0,0,0,0,1,1,0,0",
    L"F(VTX_XY)=FEAT/PLANE,CART,0,0,0,0,0,1",
    L"F(VTX_YZ)=FEAT/PLANE,CART,0,0,0,1,0,0",
    L"F(VTX_ZX)=FEAT/PLANE,CART,0,0,0,0,1,0",
};

// The next item of a list separated by U+0001; empty once the items ran out.
CString NextItem(const CString& list, int& from) {
  if (from < 0 || from > list.GetLength()) return CString();
  const int end = list.Find(L'\x01', from);
  const CString item = end < 0 ? list.Mid(from) : list.Mid(from, end - from);
  from = end < 0 ? list.GetLength() + 1 : end + 1;
  return item;
}

}  // namespace

void WriteRiruDefinitionsFile(const CString& exportPath) {
  const int cut = exportPath.ReverseFind(L'\\') > exportPath.ReverseFind(L'/') ? exportPath.ReverseFind(L'\\')
                                                                               : exportPath.ReverseFind(L'/');
  const CString path = (cut >= 0 ? exportPath.Left(cut + 1) : CString()) + L"VTX_RIRU_DEFINES.DMI";
  PostOutFile out;
  if (!out.Open(path.GetString())) return;
  CString header, end;
  header.LoadString(12218);
  end.LoadString(12219);
  auto line = [&out](const CString& text) { out.RiruWriterWriteLine(text + L"\n"); };
  line(L"$$ This file is automatically generated.  Do Not Edit");
  line(L"$$");
  for (const wchar_t* feature : kFeatures) line(feature);
  line(L"$$");
  int listAt = 0;
  for (const Macro& m : kMacros) {
    CString name;
    if (m.name) name.LoadString(m.name);
    else name = NextItem(ES_RIRU_AUTO_FEAT_TYPES, listAt);
    out.CurrentLine.Format(header.GetString(), name.GetString());
    out.CurrentLine += m.parameters;
    out.CurrentLine += L"\n";
    out.RiruWriterFlushLine();
    for (const wchar_t* body : m.body) line(body);
    line(end);
    line(L"$$");
  }
  out.Close();
}
