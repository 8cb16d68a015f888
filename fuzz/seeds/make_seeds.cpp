// Writes the seed corpus of every fuzz target with the program's own writers (a few
// small hand-made inputs where the program has no writer):
//   fuzz_seeds <folder>     one sub-folder per target
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cad/CPolyLine.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramSettingsBlock.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ProgramGlobals.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/CObArray.h"
#include "platform/afx/CObList.h"
#include "platform/afx/CStringMaps.h"
#include "platform/ole/Storage.h"
#include "platform/registry/Registry.h"
#include "probes/ProbeComponent.h"
#include "probes/ToolData.h"
#include "probes/ToolFile.h"
#include "probes/load_probes.h"
#include "suite/GEOMIXU/GEOMIXU.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

fs::path g_out;

void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
  fs::create_directories(g_out / target);
  std::ofstream out(g_out / target / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes Stored(const std::function<void(CArchive&)>& write) {
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    write(ar);
    ar.Close();
  }
  const auto n = static_cast<size_t>(mem.GetLength());
  BYTE* data = mem.Detach();
  Bytes out(data, data + n);
  free(data);
  return out;
}

void Le(Bytes& b, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The schema prefix the targets turn into the current schema.
constexpr uint16_t kCurrentSchemaPrefix = global_VTXSCHEMA - 1;

// A probe of a two-joint wrist head with one ball stylus below it.
CVTXload_probes* MakeProbe(CVTXpart_program* p, const wchar_t* name) {
  auto* probe = new CVTXload_probes(p, CBitVector(), name);
  SetActiveProbe(p, probe);
  new CProbeComponent(p, L"PHS_HEAD",
                      L"autojoint 0 0 -50 0 0 -1 0 7.5 -180 180 wrist_b\n"
                      L"autojoint 0 0 -20 0 0 -1 0 7.5 0 105 wrist_a\n"
                      L"connect 0 0 -30 0 0 -1 M8\n",
                      nullptr, 0, 0, 0, 0, 0, 0, 0);
  CProbeComponent* wrist = probe->rootComponent ? probe->rootComponent->get_joint(2) : nullptr;
  auto* stylus = new CProbeComponent(
      p, L"STYLUS_4", L"begintip\nsphere 0 0 -40 4\nhotspot 0 0 -40 0 0 1 4 0 fixedball\nendtip\n", wrist, 0, 0, 0, 0,
      0, 0, 0);
  probe->add_tip(stylus);
  return probe;
}

void ProgramFiles() {
  const std::vector<int>& types = fuzz::RegisteredCommandTypes();
  for (int schema : {3091, 906}) {
    const CString path = fuzz::WPathOf("SEED.PRG");
    CVTXpart_program p(path);
    // Every twentieth registered command type, as the factory makes it.
    for (size_t i = 0; i < types.size(); i += 20) {
      CVTXcommand* c = CreateCommandByType(&p, types[i], nullptr);
      if (!c) continue;
      c->InsertAtEnd(0, 0);
      p.SetCurrentCommand(c);
    }
    if (CVTXcommand* last = p.GetLastCommand()) last->duplicate_object(0, 0);  // an earlier run
    p.FileSchema = schema;
    p.SaveAsSchemaChosen = 1;
    int result = 0;
    if (p.Serialize(result, 0, 0, 0, nullptr)) Put("program_file", "program" + std::to_string(schema), ReadAll(fuzz::PathOf("SEED.PRG")));
    if (schema == 3091) Put("compound_file", "program", ReadAll(fuzz::PathOf("SEED.PRG")));
    p.DeleteAllCommands();
    fuzz::ClearFolder();
  }
}

void CommandRecords() {
  const std::vector<int>& types = fuzz::RegisteredCommandTypes();
  CVTXpart_program p;
  p.SchemaNumber = p.FileSchema = global_VTXSCHEMA;
  for (size_t i = 0; i < types.size(); i += std::max<size_t>(1, types.size() / 48)) {
    CVTXcommand* c = CreateCommandByType(&p, types[i], nullptr);
    if (!c) continue;
    Bytes b;
    Le(b, i, 2);
    Le(b, kCurrentSchemaPrefix, 2);
    try {
      const Bytes record = Stored([&](CArchive& ar) { c->Serialize(ar); });
      b.insert(b.end(), record.begin(), record.end());
      Put("command_records", "type" + std::to_string(types[i]), b);
    } catch (CException* e) {
      e->Delete();
    }
    delete c;
  }
  fuzz::ClearFolder();
}

void SettingsBlocks() {
  for (int schema : {global_VTXSCHEMA, 906}) {
    CVTXpart_program p;
    p.SchemaNumber = p.FileSchema = schema;
    Bytes b;
    Le(b, static_cast<uint16_t>(schema - 1), 2);
    const Bytes block = Stored([&](CArchive& ar) { SerializeProgramSettings(ar, &p); });
    b.insert(b.end(), block.begin(), block.end());
    Put("settings_block", "schema" + std::to_string(schema), b);
  }
}

void ProbeFiles() {
  CVTXpart_program p;
  for (int schema : {global_PROBEFILESCHEMA, 906}) {
    std::unique_ptr<CVTXload_probes> probe(MakeProbe(&p, L"SEED"));
    probe->add_ph9(90.0, -180.0, 0.0, 1);
    probe->dataSchema = schema;
    probe->save_tips();
    SetActiveProbe(&p, nullptr);
    Put("probe_file", "probe" + std::to_string(schema), ReadAll(fuzz::PathOf("SEED.PRB")));
    fuzz::ClearFolder();
  }
}

void ToolFiles() {
  CVTXpart_program p;
  DeleteAllTools();
  const double pos[3] = {1, 2, 3}, shank[3] = {0, 0, 1}, over[3] = {0, 1, 0};
  AddOrUpdate_tool(&p, L"SPHERE25", 1, pos, shank, over, 25.0, 0.0);
  AddOrUpdate_tool(&p, L"RING", 2, pos, shank, over, 50.0, 10.0);
  save_tools(&p);
  Put("tool_file", "two_tools", ReadAll(fuzz::PathOf("tool.dat")));
  DeleteAllTools();
  fuzz::ClearFolder();
}

void CompoundFiles() {
  const CString path = fuzz::WPathOf("SEED.CFB");
  IStorage* root = nullptr;
  const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  if (FAILED(StgCreateDocfile(path.GetString(), mode | STGM_CREATE, 0, &root)) || !root) return;
  IStorage* sub = nullptr;
  IStream* s = nullptr;
  ULONG n = 0;
  if (SUCCEEDED(root->CreateStream(L"PARTPROG", mode, 0, 0, &s)) && s) {
    s->Write("stream of the root", 18, &n);
    s->Release();
  }
  if (SUCCEEDED(root->CreateStorage(L"CUSTOMREPORTS", mode, 0, 0, &sub)) && sub) {
    if (SUCCEEDED(sub->CreateStream(L"Contents", mode, 0, 0, &s)) && s) {
      const std::vector<BYTE> big(5000, 0x5A);  // beyond the small-stream limit
      s->Write(big.data(), static_cast<ULONG>(big.size()), &n);
      s->Release();
    }
    sub->Release();
  }
  root->Commit(0);
  root->Release();
  Put("compound_file", "storages", ReadAll(fuzz::PathOf("SEED.CFB")));
  fuzz::ClearFolder();
}

void Archives() {
  CPolyLine line;
  line.AddPoint(CPoint3(0, 0, 0), 0.0, 0);
  line.AddPoint(CPoint3(10, 0, 0), 0.5, 0);
  line.AddPoint(CPoint3(10, 10, 0), 0.0, 0);
  CVTXGenArray points(3 * sizeof(double), 16);
  points.SetSize(2);
  CObArray inner;
  inner.Add(&line);
  inner.Add(&points);
  CObList list;
  list.AddTail(&inner);
  list.AddTail(&line);  // a reference to an object stored before
  CMapStringToOb map;
  map.SetAt(L"line", &line);
  map.SetAt(L"list", &list);
  Put("archive_objects", "collections", Stored([&](CArchive& ar) { ar << &map; }));
  Put("archive_objects", "array", Stored([&](CArchive& ar) { ar << &inner; }));
  Put("polyline", "three_points", Stored([&](CArchive& ar) { line.Serialize(ar); }));
  CPolyLine open;
  open.AddPoint(CPoint3(0, 0, 0), -1.0, 0);
  open.AddPoint(CPoint3(0, 5, 0), 0.0, 0);
  open.m_closed = false;
  Put("polyline", "open_arc", Stored([&](CArchive& ar) { open.Serialize(ar); }));
}

void RegistryFiles() {
  RegistryReset();
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\Seed\\Option", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                     nullptr) != ERROR_SUCCESS)
    return;
  const DWORD one = 1;
  const ULONGLONG big = 0x123456789ull;
  const wchar_t text[] = L"C:\\Probes\n\"quoted\" [x] %";
  const BYTE blob[] = {0, 1, 0xFF};
  const wchar_t multi[] = L"a\0b\0";
  RegSetValueEx(key, L"UseTestPos", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
  RegSetValueEx(key, L"Count64", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&big), sizeof(big));
  RegSetValueEx(key, L"Probe path", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
  RegSetValueEx(key, L"Blob", 0, REG_BINARY, blob, sizeof(blob));
  RegSetValueEx(key, L"List", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof(multi));
  RegCloseKey(key);
  HKEY empty = nullptr;
  RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\Seed\\Empty [1]", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &empty,
                 nullptr);
  RegCloseKey(empty);
  RegistryReset();
  const Bytes file = ReadAll(fuzz::PathOf("registry/HKEY_CURRENT_USER.txt"));
  Put("registry_text", "user", file);
  Put("registry_api", "user", file);
}

void HandMade() {
  // Variants: type index, flags, value (a text for strings: type index 8).
  Put("variant", "double", Bytes{5, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F});
  Put("variant", "text_number", [] {
    Bytes b{8, 0};
    for (char c : std::string("-12.5e3")) b.push_back(static_cast<uint8_t>(c)), b.push_back(0);
    return b;
  }());
  Put("variant", "text_date", [] {
    Bytes b{8, 0};
    for (char c : std::string("12/01/2026 10:30:00")) b.push_back(static_cast<uint8_t>(c)), b.push_back(0);
    return b;
  }());
  // Safe arrays: type index, dimensions, bounds, then operations.
  Put("safearray", "doubles_2d", [] {
    Bytes b{3, 2};
    Le(b, 3, 4), Le(b, 1, 4), Le(b, 2, 4), Le(b, 0, 4);
    for (int op = 0; op < 4; ++op) Le(b, op % 3 + 1, 4), Le(b, op % 2, 4), b.push_back(op & 1), Le(b, 42, 8);
    return b;
  }());
  Put("safearray", "texts", [] {
    Bytes b{6, 1};
    Le(b, 4, 4), Le(b, 0, 4);
    for (int op = 0; op < 4; ++op) Le(b, op, 4), b.push_back(op & 1 ? 0 : 1), Le(b, 0, 8);
    return b;
  }());
  // Curve files: an open plane curve and a closed one.
  Put("curve_file", "open", Text("1 2 0.0 0\nheader\n3\n0.0\n1.0\n0\n0 0\n1 1\n2 1\n3 0\n"));
  Put("curve_file", "space", Text("3 3 0.5 0\nh1\nh2\nh3\nh4\n4\n0\n0.5\n1\n2\nskip\nskip\n0 0 0\n1 0 1\n2 1 1\n3 1 0\n4 0 0\n"));
  Put("curve_file", "closed", Text("1 2 0 1\nh\n7\n0\n1\n2\n3\n4\n5\n0\n0 0\n1 0\n2 1\n1 2\n0 1\n0 0\n1 0\n2 1\n"));
  // Bitmaps: a Windows 8-bit 2 x 2 file with two colours, a 24-bit one and an OS/2
  // 4-bit one.
  auto header = [](Bytes& b, unsigned size, unsigned offset) {
    Le(b, 0x4D42, 2), Le(b, size, 4), Le(b, 0, 4), Le(b, offset, 4);
  };
  Put("bitmap", "windows8", [&] {
    Bytes b;
    header(b, 14 + 40 + 8 + 8, 14 + 40 + 8);
    Le(b, 40, 4), Le(b, 2, 4), Le(b, 2, 4), Le(b, 1, 2), Le(b, 8, 2), Le(b, 0, 4), Le(b, 0, 4), Le(b, 0, 4),
        Le(b, 0, 4), Le(b, 2, 4), Le(b, 0, 4);
    for (int v : {0, 0, 255, 0, 255, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0}) b.push_back(static_cast<uint8_t>(v));
    return b;
  }());
  Put("bitmap", "windows24_topdown", [&] {
    Bytes b;
    header(b, 14 + 40 + 16, 14 + 40);
    Le(b, 40, 4), Le(b, 2, 4), Le(b, static_cast<uint32_t>(-2), 4), Le(b, 1, 2), Le(b, 24, 2), Le(b, 0, 4),
        Le(b, 16, 4), Le(b, 0, 4), Le(b, 0, 4), Le(b, 0, 4), Le(b, 0, 4);
    for (int i = 0; i < 16; ++i) b.push_back(static_cast<uint8_t>(i * 16));
    return b;
  }());
  Put("bitmap", "core4", [&] {
    Bytes b;
    header(b, 14 + 12 + 48 + 4, 14 + 12 + 48);
    Le(b, 12, 4), Le(b, 3, 2), Le(b, 1, 2), Le(b, 1, 2), Le(b, 4, 2);
    for (int i = 0; i < 16; ++i) b.push_back(static_cast<uint8_t>(i)), b.push_back(static_cast<uint8_t>(2 * i)), b.push_back(static_cast<uint8_t>(3 * i));
    for (int v : {0x12, 0xF0, 0, 0}) b.push_back(static_cast<uint8_t>(v));
    return b;
  }());
}

void StringTables(const fs::path& source) {
  // The first lines of the program's English table.
  std::ifstream in(source / "src/suite/resources/data/English/strings.txt");
  std::string line, text;
  for (int i = 0; i < 40 && std::getline(in, line); ++i) text += line + "\n";
  text += "@language\t1033\n7\ttab\\there\\1second\\u00e9\\\\\n";
  Put("string_table", "english_start", Text(text));
}

void CadCollections() {
  const CADCOLL c = CADCollCreate();
  const double point[3] = {1, 2, 3}, vector[3] = {0, 0, 1};
  CADCollShowTestPnt(c, point, vector);
  if (CADCollToArchive(c, fuzz::WPathOf("SEED.CAD").GetString(), global_VTXSCHEMA)) {
    Bytes b;
    Le(b, kCurrentSchemaPrefix, 2);
    const Bytes file = ReadAll(fuzz::PathOf("SEED.CAD"));
    b.insert(b.end(), file.begin(), file.end());
    Put("cad_collection", "test_point", b);
  }
  CADCollDestroy(c);
  fuzz::ClearFolder();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <corpus folder> <source folder>\n");
    return 2;
  }
  g_out = argv[1];
  fuzz::UseFuzzFolders();
  ProgramFiles();
  CommandRecords();
  SettingsBlocks();
  ProbeFiles();
  ToolFiles();
  CompoundFiles();
  Archives();
  RegistryFiles();
  HandMade();
  StringTables(argv[2]);
  CadCollections();
  return 0;
}
