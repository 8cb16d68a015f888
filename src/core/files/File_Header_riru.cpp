// The program header's RIRU outputs: the text that opens the RIRU form of a program,
// the set-up lines and variable declarations of a RIRU export, the header of a run's
// RIRU output file and the header of an exported program.
#include <ctime>

#include "core/files/File_Header.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/PostOutFile.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramSettings.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CStringList.h"

namespace {

constexpr int PART_NAME = 191;
constexpr int REVISION_NUMBER = 192;
constexpr int SERIAL_NUMBER = 193;
constexpr int STAT_COUNT = 194;

// A text between double quotes unless it already stands between unescaped ones.
CString Quoted(const CString& text) {
  const bool quoted = text.GetLength() >= 2 && text[0] == L'"' && text.Right(1) == L"\"" && text.Right(2) != L"\\\"";
  return quoted ? text : L"\"" + text + L"\"";
}

// "???" put in front of the first "." of a file name: the device numbers its files.
CString Numbered(CString name) {
  const int dot = name.Find(L'.');
  if (dot >= 0) name.Insert(dot, L"???");
  return name;
}

CString UnitsLine(int units) { return units == 0 ? L"UNITS/INCH,ANGDEC" : L"UNITS/MM,ANGDEC"; }

CString TimeText(const std::tm& t, const char* format) {
  char text[64] = {};
  std::strftime(text, sizeof text, format, &t);
  return CString(text);
}

void Flush(PostOutFile* out, const CString& line) {
  out->CurrentLine = line;
  out->RiruWriterFlushLine();
}

void WriteOptions(CVTXpart_program* program, PostOutFile* out) {
  if (auto write = RiruHeaderServices().WriteOptionLines) write(program, out);
}

}  // namespace

CRiruHeaderServices& RiruHeaderServices() {
  static CRiruHeaderServices services;
  return services;
}

void CVTXFile_Header::WriteRiruText() {
  CVTXpart_program* p = GetOwner();
  CVTXpart_program* m = p->GetMainProgram();
  CProgramSettings& settings = ProgramSettings(m);
  auto text = [p](const CString& s) { add_field(p, s.GetString(), 0, 0, nullptr, 0, 0); };
  bool first = true;
  // Every line but the first starts a new text line; end_command closes the last.
  auto line = [&](const CString& s) {
    if (!first) new_line(p);
    first = false;
    if (!s.IsEmpty()) text(s);
  };
  new_command(this);

  CString opening;
  opening.LoadString(12161);
  line(opening);
  add_field(p, Quoted(m_partName).GetString(), 0, 1, nullptr, PART_NAME, 0);
  const double version = m->GetRiruExportVersion();
  if (version > 3) {
    CString v;
    v.Format(L",%04.1f", version);
    text(v);
  }
  line(L"$$ VTX_PART_PROGRAM: Veltrix for Windows generated RIRU file");
  line(L"$$");
  text(S_ES_REV_NUMBER_COL);
  add_field(p, m_revision.GetString(), 0, 1, nullptr, REVISION_NUMBER, 0);
  line(L"$$");
  text(S_ES_SER_NUMBER_COL);
  add_field(p, m_serial.GetString(), 0, 1, nullptr, SERIAL_NUMBER, 0);
  line(L"$$");
  text(S_ES_STATS_COUNT_COL);
  CString count;
  count.Format(L"%d", static_cast<int>(m_statsCount));
  add_field(p, count.GetString(), 0, 2, nullptr, STAT_COUNT, 0);
  line(CString());
  if (m->IsConnectedToSlave()) line(L"CRSLCT/ALL");
  line(UnitsLine(m_units));
  line(L"INCLUD/RIRU,'VTX_RIRU_DEFINES.DMI'");

  if (settings.option_flags1 & 0x80) {
    line(L"V(VTX_EWPO)=VFORM/ALL");
    const wchar_t letter = static_cast<wchar_t>(settings.print_to_file_op);
    CString device;
    if (letter == L'U') {
      CString file = settings.print_output_name;
      if (file == L".") file = m_partName + (settings.print_to_pdf ? L".PDF" : L".RTF");
      device.Format(L"DID(VTX_EWPO_DEVICE)=DEVICE/INCR,'%s'", Numbered(file).GetString());
    } else {
      device.Format(L"DID(VTX_EWPO_DEVICE)=DEVICE/STOR,'%s'", settings.print_output_name.GetString());
    }
    line(device);
    CString open;
    open.Format(L"OPEN/DID(VTX_EWPO_DEVICE),FDATA,V(VTX_EWPO),OUTPUT%s",
                letter == L'O' ? L",OVERWR" : letter == L'A' ? L",APPEND" : L"");
    line(open);
  }
  if (settings.riru_output_option) {
    CString device;
    if (settings.riru_output_file.IsEmpty()) {
      settings.riru_overwrite_output = 0;
      device.Format(L"DID(VTX_DMO_DEVICE)=DEVICE/INCR,'%s???.dmo'", m_partName.GetString());
    } else if (settings.riru_overwrite_output == 0 || settings.riru_incremental_output) {
      device.Format(L"DID(VTX_DMO_DEVICE)=DEVICE/INCR,'%s'", Numbered(settings.riru_output_file).GetString());
    } else {
      device.Format(L"DID(VTX_DMO_DEVICE)=DEVICE/STOR,'%s'", settings.riru_output_file.GetString());
    }
    line(device);
    CString open;
    open.Format(L"OPEN/DID(VTX_DMO_DEVICE),FDATA,V(VTX_EWPO),OUTPUT%s",
                settings.riru_overwrite_output == 1   ? L",OVERWR"
                : settings.riru_overwrite_output == 2 ? L",APPEND"
                                                      : L"");
    line(open);
  }
  end_command(p);
}

void CVTXFile_Header::WriteRIRUHelperCode(PostOutFile* out) {
  CVTXcommand::WriteRIRUHelperCode(out);
  CVTXpart_program* p = GetOwner();
  if (!out || !p) return;
  CVTXpart_program* m = p->GetMainProgram();
  const CProgramSettings& settings = ProgramSettings(m);
  out->RiruWriterWriteLine(L"V(1) = VFORM/ALL\n");
  CString display = L"DISPLY/TERM,V(1)";
  if (settings.option_flags1 & 0x100) display += L",PRINT,V(1)";
  if (settings.riru_output_option) display += L",STOR,RIRU,V(1)";
  out->RiruWriterWriteLine(display + L"\n");
  out->RiruWriterWriteLine(L"CRSLCT/ALL\n");
  const int arms = CountActiveArms(m);
  for (int arm = 1; arm <= arms; ++arm) {
    Flush(out, m_carriage[arm - 1]);
    out->RiruWriterWriteLine(L"\n");
  }
  WriteOptions(m, out);
}

void WriteGlobalDeclarations(const CStringList& names, const CStringList& types, PostOutFile* out) {
  if (!out) return;
  POSITION n = names.GetHeadPosition(), t = types.GetHeadPosition();
  while (n && t) {
    const CString name = names.GetNext(n), type = types.GetNext(t);
    if (type == L"INTGR" || type == L"DOUBLE" || type == L"VECTOR" || type.Left(5) == L"CHAR,") {
      CString declaration;
      declaration.Format(L"DECL/GLOBAL,%s,%s\n", type.GetString(), name.GetString());
      out->RiruWriterWriteLine(declaration);
    }
  }
}

void CVTXFile_Header::riru_out(int) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  CVTXpart_program* m = p->GetMainProgram();
  PostOutFile* out = m->RiruOutputFile;
  if (!out || !out->IsOpen()) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const bool sundel = m->GetOptionNumber(L"RIRUUseSundelConvention") != 0;
  const bool ternholm = m->GetOptionNumber(L"RIRUUseTernholmConvention") != 0;
  CString line;
  if (out->Size() == 0) {
    const CString name = m->Name + L"dmo";
    if (sundel) line.Format(L"FILNAM/'%s'\n", name.GetString());
    else if (ternholm) line.Format(L"FILNAM/'%s'\n", name.Mid(name.ReverseFind(L'\\') + 1).GetString());
    else line.Format(L"FILNAM/'%s',04.0\n", name.GetString());
    Flush(out, line);
  }
  const CString date = TimeText(local, "%Y/%m/%d"), time = TimeText(local, "%H:%M:%S");
  if (!m->GetOptionNumber(L"RIRUUserDefinedTracefield")) {
    if (ternholm) {
      const struct {
        const wchar_t* format;
        CString value;
      } trace[] = {{L"DI(YD1) = '%s'\n", m->GetOptionText(L"RIRUTernholmMachineID")},
                   {L"PN(PART1) = '%s'\n", m_partName},
                   {L"PS(PARTSN1) = '%s'\n", m->GetOptionText(L"RIRUTernholmPartSN")},
                   {L"MD(SNR) = '%s'\n", m_serial},
                   {L"DATE = %s\n", date},
                   {L"TIME = %s\n", time}};
      for (const auto& t : trace) {
        line.Format(t.format, t.value.GetString());
        Flush(out, line);
      }
    } else {
      out->RiruWriterWriteLine(L"$$ Veltrix for Windows Generated RIRU Output File\n");
      line.Format(L"$$ Veltrix Ver: %s \n", GetReleaseInfo().GetString());
      Flush(out, line);
      Flush(out, L"Date=" + date + L"\n");
      Flush(out, L"Time=" + time + L"\n");
    }
  }
  out->RiruWriterWriteLine(UnitsLine(m_units) + L"\n");
  out->RiruWriterWriteLine(L"DA(STARTUP)=DATSET/MCS\n");
  if (sundel) out->RiruWriterWriteLine(L"$$WKPLAN/XYPLAN\n");
  else if (!ternholm) out->RiruWriterWriteLine(L"WKPLAN/XYPLAN\n");
}

void CVTXFile_Header::postout(int language, PostOutFile* out) {
  CVTXpart_program* p = GetOwner();
  if (language != 1 || !out || !p) return;
  Flush(out, L"FILNAM/'" + m_partName + L"'\n");
  Flush(out, UnitsLine(m_units) + L"\n");
  WriteOptions(p->GetMainProgram(), out);
}
