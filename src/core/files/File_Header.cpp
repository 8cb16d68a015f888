#include "core/files/File_Header.h"

#include "core/command/CommandTypeRegistry.h"
#include "platform/afx/CArchive.h"

int CVTXFile_Header::ShortForm = 0;

namespace {
const bool registered = RegisterCommandClass<CVTXFile_Header>(12345);
}

CVTXFile_Header::CVTXFile_Header(CVTXpart_program* program, const CString& partName, const CString& revision,
                                 const CString& serial)
    : CVTXcommand(program), PartName(partName), Revision(revision), SerialNumber(serial) {}

void CVTXFile_Header::Serialize(CArchive& ar) {
  if (ShortForm) {
    if (ar.IsStoring()) ar << PartName << Revision << SerialNumber;
    else ar >> PartName >> Revision >> SerialNumber;
    return;
  }
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring()) {
    ar << PartName << Revision << SerialNumber << StatisticsCount << static_cast<LONG>(m_units)
       << static_cast<DWORD>(m_headerFlags);
  } else {
    LONG units = 0;
    DWORD flags = 0;
    ar >> PartName >> Revision >> SerialNumber >> StatisticsCount >> units >> flags;
    m_units = units;
    m_headerFlags = flags;
  }
}
