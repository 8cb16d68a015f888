#include "core/helpers/HelperServices.h"
#include "core/callbacks/ProbeFiles.h"
#include "core/callbacks/ProgramMessages.h"

#include <cstdio>

#include "core/callbacks/ProfileWrites.h"
#include "core/command/CommandServices.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"

namespace {

const wchar_t kArmBody[] =
    L"ribcount 10\ncolor 140 140 140\ncylinder 0 0 12 0 0 -26 25\ncylinder 0 0 -26 0 0 -50 30\n"
    L"cylinder 0 0 -50 0 0 -54 5\nconnect 0 0 -54 0 0 1 M16\n";
const wchar_t kExtensionBody[] =
    L"ribcount 10\ncolor 140 140 140\ncylinder 0 0 0 0 0 -33 25\ncylinder 0 0 -33 0 0 -40.8 7\n"
    L"connect 0 0 -40.8 0 0 1 M4\n";

CString Trimmed(const wchar_t* part) {
  CString s(part ? part : L"");
  int i = 0;
  while (i < s.GetLength() && (s[i] == L'0' || s[i] == L' ')) ++i;
  return s.Mid(i);
}

void Message(const CString& text) {
  ShowProgramMessage(nullptr, 0, text, 0, L"Kalto Drelmo");
}

CString Library(const CString& name) {
  CString description;
  if (ProbeFileServices().LibraryComponent) ProbeFileServices().LibraryComponent(name, &description);
  return description;
}

// Inserts or renames after the decision; the builder's new command is active.
void ApplySwitch(CProbeFileBuilder* builder, int insert, int rename, const CString& name) {
  if (insert) {
    builder->InsertIntoProgram();
    return;
  }
  builder->Discard();
  if (rename) builder->RenameActive(name);
}

}  // namespace

CProbeFileServices& ProbeFileServices() {
  static CProbeFileServices services;
  return services;
}

CString FelloTipText(bool extension, double L, double r) {
  CString text;
  text.Format(L"begintip\nribcount 10\ncolor 142 142 142\ncone 0 0 0 7 0 0 -%lf %lf\ncolor 255 0 0\n"
              L"sphere 0 0 -%lf %lf\nhotspot 0 0 -%lf 0 0 1 %lf %lf %s\nendtip\n",
              L, r, L, 2 * r, L, 2 * r, 2 * r, extension ? L"ball" : L"fixedball");
  return text;
}

CString KaltoComponentName(int kind, int number) {
  if (kind == 128) return L"KALTO_CONTOUR";
  if (kind == 256) return L"KALTO_POWERPROBE";
  if (kind == 1024 || kind == 2048) return L"KALTO_RENISHAW";
  switch (number) {
    case 1: return L"KALTO_15MM";
    case 2: return L"KALTO_6MM";
    case 3: return L"KALTO_POINT";
  }
  if (number >= 4 && number <= 9) {
    CString name;
    name.Format(L"KALTO_PROBE%d", number);
    return name;
  }
  return CString();
}

CString KWandProbeName(const wchar_t* first, const wchar_t* second, int mount) {
  return Trimmed(first) + L"_" + Trimmed(second) + L"_M" + intstr(mount) + L"_Morvik";
}

CString KWandTipText(double r, double s, double d) {
  const CString shaft(dblvstr(d + r - s)), centre(dblvstr(d - s)), size(dblvstr(2 * r));
  CString text;
  text.Format(L"begintip\nribcount 10\ncolor 142 142 142\ncylinder 0 0 0 0 0 -7 7\ncone 0 0 -7 7 0 0 -12 4.5\n"
              L"color 200 200 200\ncylinder 0 0 -12 0 0 %s 4\ncolor 255 0 0\nsphere 0 0 %s %s\n"
              L"hotspot 0 0 %s 0 0 1 %s %s fixedball\nendtip\n",
              shaft.GetString(), centre.GetString(), size.GetString(), centre.GetString(), size.GetString(),
              size.GetString());
  return text;
}

void decide_probe_switch(CVTXpart_program* program, int* action, int* insert, int* rename, const CString& name) {
  *action = *insert = *rename = 0;
  if (!program || (HelperServices().ExecuteMode && HelperServices().ExecuteMode(program) != 0)) return;
  CString active;
  const bool hasActive = ProbeFileServices().ActiveProbeName && ProbeFileServices().ActiveProbeName(program, &active);
  if (hasActive && program != global_part_program_start) {
    if (ProbeFileServices().ActiveLoadProbeReachedFromCurrent &&
        ProbeFileServices().ActiveLoadProbeReachedFromCurrent(program) && active != name) {
      *action = *rename = 1;
      return;
    }
    if (active.CompareNoCase(name) != 0) {
      *action = 1;
      const bool yes = ShowProgramMessage(program, 0, S_ES_OKINSERT_LOADPROBCMD, 4) == 6;
      (yes ? *insert : *rename) = 1;
    }
    return;
  }
  if (program == global_part_program_start) {
    *action = 1;
    CString key;
    key.LoadString(3085);
    VTXWriteProfileString(L"Option", key, name);
    if (ProbeFileServices().SetMachinesProbeName) ProbeFileServices().SetMachinesProbeName(name);
    return;
  }
  *action = *insert = 1;
}

void create_probe_files(CVTXpart_program* program, ProbeInfo* five) {
  if (!program || !five || !ProbeFileServices().Builder) return;
  CProbeFileBuilder* builder = ProbeFileServices().Builder(program);
  if (!builder) return;
  const double start = VTXGetProfileDouble(L"Option", L"StartFelloLength", 0.0);
  for (int n = 1; n <= 5; ++n) {
    ProbeInfo& info = five[n - 1];
    CString name;
    name.Format(L"FELLO%d", n);
    builder->Begin(name, false, false);
    const int arm = builder->AddComponent(L"FELLO_ARM", kArmBody, -1, 0, 0);
    int parent = arm;
    if (info.extension) {
      parent = builder->AddComponent(L"PROBE_LP2", kExtensionBody, arm, 0, 0);
      info.length -= start + 94.8;
    } else {
      info.length -= start + 54.0;
    }
    builder->AddTip(builder->AddComponent(L"FELLO_TIP", FelloTipText(info.extension != 0, info.length, info.ballRadius),
                                          parent, 0, 0));
    builder->StampAndSave(0);
    builder->Discard();
  }
}

void check_probe_file(CVTXpart_program* program, KaltoProbeInfo* probe) {
  if (!program || !probe) return;
  CString fileName;
  fileName.Format(L"KALTO%d", probe->number);
  const CString component = KaltoComponentName(probe->kind, probe->number);
  CString description;
  const bool found = !component.IsEmpty() && ProbeFileServices().LibraryComponent &&
                     ProbeFileServices().LibraryComponent(component, &description);
  if (found) fileName = component;
  if (!found && probe->number >= 4 && probe->number <= 9 && probe->kind != 128 && probe->kind != 256 &&
      probe->kind != 1024 && probe->kind != 2048) {
    CString text;
    text.Format(L"Unknown probe file: %s.  Check usrprobe.dat.", component.GetString());
    Message(text);
  }
  if (probe->kind == 0) {
    CString text;
    text.Format(L"Corrupt or unknown probe file: %s", fileName.GetString());
    Message(text);
    return;
  }
  if (!found) return;
  int action = 0, insert = 0, rename = 0;
  decide_probe_switch(program, &action, &insert, &rename, fileName);
  if (!action || !ProbeFileServices().Builder) return;
  CProbeFileBuilder* builder = ProbeFileServices().Builder(program);
  if (!builder) return;
  if (builder->Begin(fileName, true, true) == 0) {
    const int root = builder->AddComponent(L"KALTO", Library(L"KALTO"), -1, 0, 0x4);
    builder->AddTip(builder->AddComponent(component, description, root, 0, 0));
    builder->StampAndSave(0);
  }
  ApplySwitch(builder, insert, rename, fileName);
}

int UserSwitchedToReflector(wchar_t** chosen) {
  CVTXpart_program* program = global_part_program_active;
  CString name;
  if (!ProbeFileServices().ChooseProbeFile || !ProbeFileServices().ChooseProbeFile(program, &name)) return 0;
  if (chosen) {
    const int keep = name.GetLength() > 8 ? name.GetLength() - 8 : 0;  // without "_MorvikR"
    *chosen = new wchar_t[static_cast<size_t>(keep) + 1];
    for (int i = 0; i < keep; ++i) (*chosen)[i] = name[i];
    (*chosen)[keep] = L'\0';
  }
  int action = 0, insert = 0, rename = 0;
  decide_probe_switch(program, &action, &insert, &rename, name);
  if (insert && ProbeFileServices().Builder) {
    CProbeFileBuilder* builder = ProbeFileServices().Builder(program);
    if (builder) {
      builder->Begin(name, true, true);
      builder->InsertIntoProgram();
    }
  } else if (rename && ProbeFileServices().Builder && ProbeFileServices().Builder(program)) {
    ProbeFileServices().Builder(program)->RenameActive(name);
  }
  return 1;
}

int AddMorvikKWandDefinition(const wchar_t* first, int, double ballRadius, double stylusLength, const wchar_t* second,
                             int mount) {
  CVTXpart_program* program = global_part_program_active;
  const CString name = KWandProbeName(first, second, mount);
  double previousFactor = 1.0;
  if (ProbeFileServices().SetUnitFactor) ProbeFileServices().SetUnitFactor(program, 25.4, &previousFactor);
  CProbeFileBuilder* builder = ProbeFileServices().Builder ? ProbeFileServices().Builder(program) : nullptr;
  if (builder) {
    builder->Begin(name, true, true);
    const int root = builder->AddComponent(L"MORVIK_K-WAND", Library(L"MORVIK_K-WAND"), -1, 0, 0);
    CString adaptorText;
    int parent = root;
    double offset = 0.0;
    if (ProbeFileServices().LibraryComponent &&
        ProbeFileServices().LibraryComponent(L"MORVIK_K-WAND_STYLUS_ADAPTOR", &adaptorText)) {
      parent = builder->AddComponent(L"MORVIK_K-WAND_STYLUS_ADAPTOR", adaptorText, root, mount - 1, 0);
      offset = -builder->ComponentZ(parent);
    }
    builder->AddTip(builder->AddComponent(L"MORVIK_TIP", KWandTipText(ballRadius, stylusLength, offset), parent, 0, 0));
    builder->StampAndSave(0x8);  // generated by the program
    builder->Discard();
  }
  if (ProbeFileServices().SetUnitFactor) ProbeFileServices().SetUnitFactor(program, previousFactor, nullptr);
  return 1;
}

int UserSwitchedMorvikKWand(const wchar_t* first, int unused, double ballRadius, double stylusLength,
                            const wchar_t* second, int mount) {
  CVTXpart_program* program = global_part_program_active;
  const CString name = KWandProbeName(first, second, mount);
  int action = 0, insert = 0, rename = 0;
  decide_probe_switch(program, &action, &insert, &rename, name);
  CProbeFileBuilder* builder = ProbeFileServices().Builder ? ProbeFileServices().Builder(program) : nullptr;
  if (insert && builder) {
    builder->Begin(name, true, true);
    builder->InsertIntoProgram();
  } else if (rename && builder) {
    builder->RenameActive(name);
  } else if (action) {
    AddMorvikKWandDefinition(first, unused, ballRadius, stylusLength, second, mount);
  }
  return 1;
}
