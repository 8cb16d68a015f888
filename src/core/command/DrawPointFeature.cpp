#include "core/command/DrawPointFeature.h"

#include "core/command/CommandServices.h"
#include "core/command/basic_feature.h"
#include "core/program/part_program.h"
#include "geometry/core/Transform.h"
#include "platform/afx/SimpleExceptions.h"

int DrawPointFeature(CVTXcommand* c, short drawArgument) {
  if (!c) return 1;
  CVTXpart_program* p = c->GetOwner();
  if (c->get_copy_id_element(0) && c->get_copy_id_element(0) != c->get_id_element(0)) c->set_copy_id_element(0);

  auto current = CommandServices().CurrentAlignment;
  CVTXcommand* aln = current && p ? current(p) : nullptr;
  CPoint3 centroid, vector, measured;
  c->gp(FDATA_CENTROID, FDATA_THEO, FDATA_MACHINE, aln, centroid, 0);
  c->gp(FDATA_VECTOR, FDATA_THEO, FDATA_MACHINE, aln, vector, 0);
  c->gp(FDATA_STARTPOINT, FDATA_MEAS, FDATA_MACHINE, aln, measured, 0);

  const unsigned defaultColour =
      CommandServices().graphics.DefaultFeatureColour && p ? CommandServices().graphics.DefaultFeatureColour(p) : 0;
  unsigned colour = defaultColour;
  double plus = 0.0, minus = 0.0;
  c->GetDefaultTolerances(plus, minus);
  if (CommandServices().graphics.DeviationColours && p && CommandServices().graphics.DeviationColours(p) &&
      CommandServices().graphics.DeviationColour) {
    const CPoint3 d = measured - centroid;
    colour =
        CommandServices().graphics.DeviationColour(p, d.x * vector.x + d.y * vector.y + d.z * vector.z, plus, minus);
  }
  if (c->GetColor() != defaultColour) colour = c->GetColor();

  CGraphicsRecord record{c, colour, static_cast<unsigned>(static_cast<unsigned short>(drawArgument))};
  CTransform frame(vector, centroid, 0);
  const float* offsets = c->id_offsets();
  const double local[3] = {offsets[0], offsets[1], offsets[2]};
  double outer[3];
  frame.out_trans(0, local, outer, 0);
  const CPoint3 idPosition(outer[0], outer[1], outer[2]);
  c->set_id_position(idPosition);
  c->set_id_leader(measured);
  c->SetIDLeader(measured, static_cast<LEADER_TYPE>(0));
  c->SetIDLeader(centroid, static_cast<LEADER_TYPE>(1));
  const CString id = c->get_id(0, c->GetPrevInstance() ? 1 : 0);

  const unsigned label = CommandServices().graphics.AddLabel && p
                             ? CommandServices().graphics.AddLabel(p, record, idPosition, id, measured)
                             : 0;
  if (!c->set_id_element(label)) AfxThrowUserException();
  double size = 0.0;
  auto* feature = dynamic_cast<CVTXbasic_feature*>(c);
  if ((c->is_feature() & 5) == 5 && feature) size = feature->GetCADPointAnalysisSize() * 0.5 * 0.95;
  if (!CommandServices().graphics.AddPoint || !p || !CommandServices().graphics.AddPoint(p, record, measured, size))
    AfxThrowUserException();
  const bool suppressed =
      CommandServices().graphics.ArrowsSuppressed && p && CommandServices().graphics.ArrowsSuppressed(p);
  if (!suppressed &&
      (!CommandServices().graphics.DrawDeviationArrow || !CommandServices().graphics.DrawDeviationArrow(c)))
    AfxThrowUserException();
  return 1;
}
