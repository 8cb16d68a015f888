#include "core/files/ReadHitList.h"

#include "core/command/GenArray.h"
#include "core/command/command.h"

void read_hit_list(CVTXcommand* command, int item, int kind, int coords, CVTXcommand* alignment, int* count,
                   CVTXGenArray*& array, int workplane) {
  if (count) *count = 0;
  if (!command) return;
  if (!array) array = new CVTXGenArray(static_cast<int>(3 * sizeof(double)), 16);
  array->SetSize(0);
  CVTXcommand* c = command->is_hit() ? command : command->GetNext();
  for (; c && c->type() != 213; c = c->GetNext()) {
    if (c->is_hit()) {
      CPoint3 p;
      c->gp(item, kind, coords, alignment, p, workplane);
      array->Add(p.GetXYZ());
    } else if (c->type() == 214 || (c->GetCommandSupportsProbeType() & 0x08)) {
      CVTXGenArray* points = nullptr;
      int n = 0;
      c->get_points(item, kind, coords, alignment, &n, points, workplane);
      for (int i = 0; points && i < n && i < points->GetSize(); ++i) array->Add(points->GetItemPtr(i));
      delete points;
    }
  }
  if (count) *count = array->GetSize();
}
