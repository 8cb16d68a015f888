#include "core/command/ConstructionsFromDialog.h"

#include <functional>
#include <initializer_list>

#include "core/command/CommandFlags.h"
#include "core/command/FeatureTypeConversion.h"
#include "core/command/command.h"
#include "core/program/part_program.h"

namespace {
// Makes one command from a group: (program, id, group of three, total count).
using Make = std::function<CVTXcommand*(CVTXpart_program*, const CString&, CVTXcommand** group, int count,
                                        bool allInputs)>;

bool In(int t, std::initializer_list<int> set) {
  for (int s : set)
    if (s == t) return true;
  return false;
}

CVTXcommand* Build(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType, CString* id,
                   int groupSize, bool hasCreator, std::initializer_list<int> allInputs, int projection,
                   const Make& make) {
  if (!list || newType < 505 || newType > 599 || !hasCreator || !chain) return nullptr;
  CVTXpart_program* p = list[0] ? list[0]->GetOwner() : global_part_program_active;
  const CString noId;
  const CString& text = id ? *id : noId;
  if (count <= 0) {
    if (oldType == newType) return nullptr;
    CVTXcommand* empty[3] = {};
    return make(p, text, empty, 0, true);
  }
  if (In(newType, allInputs)) return make(p, text, list, count, true);
  if (groupSize < 1) groupSize = 1;
  if (groupSize > 3) groupSize = 3;

  CVTXcommand* last = nullptr;
  for (int pos = 0; pos < count;) {
    CVTXcommand* group[3] = {};
    group[0] = list[pos];
    for (int i = 1; i < groupSize; ++i) group[i] = pos + i < count ? list[pos + i] : nullptr;
    // A projection pairs each input with a plane: an input that is no plane starts
    // the next group instead.
    if (newType == projection && groupSize > 1 && group[0] && group[groupSize - 1] &&
        group[0]->feature() != 7 && group[groupSize - 1]->feature() != 7) {
      group[groupSize - 1] = nullptr;
      --pos;
    }
    // The group holds groupSize entries: the creator is told that many, not the total
    // count, so that it never reads past the group.
    CVTXcommand* made = make(p, id ? *id : noId, group, groupSize, false);
    if (id) id->Empty();
    if (made) {
      if (!*chain) *chain = made;
      if (last) {
        last->SetNextLink(made);
        made->SetPrevLink(last);
      }
      last = made;
    }
    pos += groupSize;
  }
  if (oldType == newType || !*chain) return nullptr;
  CVTXcommand* first = *chain;
  *chain = first->GetNext();
  if (*chain) (*chain)->SetPrevLink(nullptr);
  first->SetNextLink(nullptr);
  return first;
}
}  // namespace

CVTXcommand* CreateCircleConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                       CString* id, int groupSize, double value, CBitVector flags) {
  CircleCreator c = FindCircleCreator(newType);
  return Build(chain, list, count, oldType, newType, id, groupSize, c != nullptr, {520, 521}, 522,
               [&](CVTXpart_program* p, const CString& i, CVTXcommand** g, int n, bool) {
                 return c(p, flags, i, g, n, value);
               });
}

CVTXcommand* CreateConeConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                     CString* id, int groupSize, double value, CBitVector flags) {
  ConeCreator c = FindConeCreator(newType);
  return Build(chain, list, count, oldType, newType, id, groupSize, c != nullptr, {551, 552}, 553,
               [&](CVTXpart_program* p, const CString& i, CVTXcommand** g, int n, bool) {
                 return c(p, i, g, n, value, flags);
               });
}

CVTXcommand* CreateCylinderConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                         CString* id, int groupSize, double first, double second, CBitVector flags) {
  CylinderCreator c = FindCylinderCreator(newType);
  return Build(chain, list, count, oldType, newType, id, groupSize, c != nullptr, {560, 561}, 562,
               [&](CVTXpart_program* p, const CString& i, CVTXcommand** g, int n, bool) {
                 return c(p, i, g, n, first, second, flags);
               });
}

CVTXcommand* CreateEllipseConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                        CString* id, int groupSize, double value, CBitVector flags) {
  EllipseCreator c = FindEllipseCreator(newType);
  return Build(chain, list, count, oldType, newType, id, groupSize, c != nullptr, {580, 581}, 582,
               [&](CVTXpart_program* p, const CString& i, CVTXcommand** g, int n, bool) {
                 return c(p, flags, i, g, n, value);
               });
}

// Groups get the empty flag set; whole-list and empty-list commands the given one.
CVTXcommand* CreateLineConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                     CString* id, int groupSize, double value, CBitVector flags) {
  LineCreator c = FindLineCreator(newType);
  return Build(chain, list, count, oldType, newType, id, groupSize, c != nullptr, {540, 541, 547}, 542,
               [&](CVTXpart_program* p, const CString& i, CVTXcommand** g, int n, bool all) {
                 CBitVector f = all ? flags : CBitVector();
                 return c(p, i, g, n, value, f);
               });
}

CVTXcommand* CreatePlaneConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                      CString* id, int groupSize) {
  PlaneCreator c = FindPlaneCreator(newType);
  return Build(chain, list, count, oldType, newType, id, groupSize, c != nullptr, {570, 571, 575, 579}, -1,
               [&](CVTXpart_program* p, const CString& i, CVTXcommand** g, int n, bool) { return c(p, i, g, n); });
}

CVTXcommand* CreatePointConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                      CString* id, int groupSize, double (&offsets)[3]) {
  PointCreator c = FindPointCreator(newType);
  return Build(chain, list, count, oldType, newType, id, groupSize, c != nullptr, {}, 512,
               [&](CVTXpart_program* p, const CString& i, CVTXcommand** g, int n, bool) {
                 return c(p, i, g, n, offsets);
               });
}

CVTXcommand* CreateSphereConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                       CString* id, int groupSize, double value, CBitVector flags) {
  SphereCreator c = FindSphereCreator(newType);
  return Build(chain, list, count, oldType, newType, id, groupSize, c != nullptr, {530, 531}, 532,
               [&](CVTXpart_program* p, const CString& i, CVTXcommand** g, int n, bool) {
                 return c(p, i, g, n, value, flags);
               });
}
