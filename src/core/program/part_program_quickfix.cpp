// The CAD quick fix (the model moved by hand in the graphics view), the program's
// modeless dialogs, and what the program offers for default identifiers.
#include <memory>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/program/GraphicsServices.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "platform/win/CWnd.h"
#include "platform/win/Messages.h"

void CVTXpart_program::GetQuickFixOrigin(CPoint3& origin) const {
  origin = QuickFixTransform.go_trans(CPoint3(0.0, 0.0, 0.0));
}

void CVTXpart_program::ApplyQuickFix() {
  CVTXpart_program* m = MainProgram;
  CModalSettingsBase* settings = m->ActiveSettings;
  CVTXcommand* alignmentBefore = settings ? settings->CurrentAlignment : nullptr;
  const CTransform a = ExecutionTransform.Combine(QuickFixStartTransform);
  const CTransform b = a.CombineInverse(QuickFixTransform);
  CTransform c = ExecutionTransform.CombineInverse(b);
  // The temporary alignment lives only for this call; the program's counters stay.
  const ULONGLONG highestUid = m->HighestUID;
  const UINT highestSequence = m->HighestSequenceNumber;
  std::unique_ptr<CVTXcommand> temporary(CreateCommandByType(m, 1, nullptr));
  if (temporary) {
    temporary->set_id(CString());
    temporary->set_alignment(0, c, 1);
    for (CVTXcommand* x = m->FirstCommand; x; x = x->GetNext()) {
      if (!m->MachineStateMarker) {
        x->update_machine_coords(temporary.get(), 0, 1.0);
        x->draw_element(1);
      }
      if (x->type() == 1 || x->type() == 10) x->execute(1, 0);
    }
    temporary.reset();
  }
  m->HighestUID = highestUid;
  m->HighestSequenceNumber = highestSequence;
  if (CModalSettingsBase* e = m->ActiveSettings) e->SetCurrentAlignment(alignmentBefore, 0, 1);
}

void CVTXpart_program::CloseProgramDialogs() {
  for (CWnd* dialog : ProgramDialogs)
    if (dialog) dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

void CVTXpart_program::LoadDefaultIdTexts() {
  static constexpr UINT kTextIds[11] = {3022, 3032, 3033, 3034, 3134, 3139, 3143, 3166, 3181, 3198, 3647};
  for (int i = 0; i < 11; ++i) {
    DefaultIdTexts[i].Prefix = CString();
    DefaultIdTexts[i].Prefix.LoadString(kTextIds[i]);
    DefaultIdTexts[i].Next = 1;
    DefaultIdTexts[i].Second = 0;
  }
}

void CVTXpart_program::ComputeScreenScale() {
  double widthMm = GetOptionNumber(L"MonitorXSizeMM");
  double reportedMm = 0.0;
  int pixels = 0;
  auto display = GraphicsServices().DisplayWidth;
  if (!display || !display(reportedMm, pixels) || pixels <= 0) {
    ScreenMmPerPixel = 0.0;
    return;
  }
  if (widthMm == -1.0) widthMm = reportedMm;
  ScreenMmPerPixel = widthMm / pixels;
}
