#include "core/helpers/SphereFromPoints.h"

#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "geometry/bestfit/BestFitSphere.h"
#include "geometry/core/Point3.h"

CVTXcommand* DeleteCommandChain(CVTXcommand* command) {
  while (command) {
    CVTXcommand* next = command->GetNext();
    command->SetNextLink(nullptr);
    if (next) next->SetPrevLink(nullptr);
    delete command;
    command = next;
  }
  return nullptr;
}

int calculate_sphere(CVTXpart_program* program, int n, const double* xyz, CPoint3& centre, double& diameter,
                     double& quality) {
  auto make = HelperServices().CreateBasicHit;
  if (n < 4 || !xyz || !make) return 0;
  CVTXcommand* first = nullptr;
  CVTXcommand* last = nullptr;
  for (int i = 0; i < n; ++i) {
    CVTXcommand* hit = make(program, xyz + 3 * i);
    if (!hit) {
      DeleteCommandChain(first);
      return 0;
    }
    if (last) {
      last->SetNextLink(hit);
      hit->SetPrevLink(last);
    } else {
      first = hit;
    }
    last = hit;
  }
  int ok = 0;
  {
    // Ball centres as measured, no probe compensation: the points are the centres.
    CVTXbest_fit_sphere fit(program, first, BF_MEASURED, 1, 0);
    if (fit.fit(nullptr, nullptr, 0.0)) {
      CPoint3 c, size, form;
      fit.get_value(0, c);
      fit.get_value(6, size);
      fit.get_value(18, form);
      if (auto fn = CommandServices().CurrentAlignment)
        if (CVTXcommand* alignment = program ? fn(program) : nullptr)
          alignment->aaforw(0, 0, c.GetXYZ(), c.GetXYZ(), 0, nullptr);
      centre = c;
      diameter = size.x;
      quality = form.x;
      ok = 1;
    }
  }
  DeleteCommandChain(first);
  return ok;
}
