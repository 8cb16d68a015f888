#include "core/helpers/ConvertCoordinateSystem.h"

#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/helpers/VectorHelpers.h"

namespace {
constexpr int kPolar = 4, kCad = 5, kPartMM3 = 10, kMachine = 11, kPart = 13;

// The program's display option bit 0x1000 selects the rotary-table polar convention.
int RiruPolar(int fromKind, CVTXcommand* command) {
  if (fromKind != kPolar || !command) return 0;
  auto fn = CommandServices().RiruPolarConvention;
  return fn && command->GetOwner() ? fn(command->GetOwner()) : 0;
}

void FromPart(int toKind, int toWorkplane, double* v, CVTXcommand* aln, int vec, CVTXcommand* cmd, int riru) {
  switch (toKind) {
    case kPolar: go_polar(v, v, toWorkplane, riru); break;
    case kPartMM3: go_mm3(v, v, toWorkplane); break;
    case kCad: if (aln) aln->aaback(vec, 2, v, v, 0, cmd); break;
    case kMachine: if (aln) aln->aaback(vec, 0, v, v, 0, nullptr); break;
    default: break;
  }
}
}  // namespace

void ConvertCoordinateSystem(int fromKind, int fromWorkplane, const double* in, int toKind, int toWorkplane,
                             double* out, CVTXcommand* aln, int vec, CVTXcommand* cmd) {
  if (!in || !out) return;
  const double copy[3] = {in[0], in[1], in[2]};
  out[0] = copy[0], out[1] = copy[1], out[2] = copy[2];
  const int riru = RiruPolar(fromKind, cmd);
  switch (fromKind) {
    case kPolar:
      out_polar(out, out, fromWorkplane, riru);
      FromPart(toKind, toWorkplane, out, aln, vec, cmd, riru);
      break;
    case kPartMM3:
      out_mm3(out, out, fromWorkplane);
      FromPart(toKind, toWorkplane, out, aln, vec, cmd, riru);
      break;
    case kPart:
      FromPart(toKind, toWorkplane, out, aln, vec, cmd, riru);
      break;
    case kCad:
      if (!aln) break;
      if (toKind == kPolar) {
        aln->aaforw(vec, 2, out, out, 0, cmd);
        go_polar(out, out, toWorkplane, 0);
      } else if (toKind == kPartMM3) {
        aln->aaforw(vec + 2, 2, out, out, toWorkplane, cmd);
      } else if (toKind == kMachine) {
        aln->aaback(vec, 1, out, out, 0, cmd);
      } else if (toKind == kPart) {
        aln->aaforw(vec, 2, out, out, 0, cmd);
      }
      break;
    case kMachine:
      if (!aln) break;
      if (toKind == kPolar) {
        aln->aaforw(vec, 0, out, out, 0, nullptr);
        go_polar(out, out, toWorkplane, 0);
      } else if (toKind == kCad) {
        aln->aaforw(vec, 1, out, out, 0, cmd);
      } else if (toKind == kPartMM3) {
        aln->aaforw(vec + 2, 0, out, out, toWorkplane, nullptr);
      } else if (toKind == kPart) {
        aln->aaforw(vec, 0, out, out, 0, nullptr);
      }
      break;
    default:
      break;
  }
}
