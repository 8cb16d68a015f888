#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/command/GenArray.h"
#include "core/command/StartupSerialClasses.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/CRuntimeClass.h"

namespace {

TEST(StartupSerialClasses, TableNamesEachClassOnce) {
  std::set<std::string> names;
  for (const auto& c : StartupSerialClasses()) EXPECT_TRUE(names.insert(c.name).second) << c.name;
  EXPECT_EQ(names.size(), 66u);
  for (const char* versioned : {"CVTXZelosFormFrameOb", "CQueryDef", "CReportQueryTraceItem"}) {
    for (const auto& c : StartupSerialClasses())
      if (std::strcmp(c.name, versioned) == 0) EXPECT_EQ(c.schema, 1u) << versioned;
  }
}

// Every class of the table that the program has must carry the table's name and schema
// and be creatable by name; the ones listed here must be present already.
TEST(StartupSerialClasses, RegisteredClassesMatchTheTable) {
  const std::set<std::string> required = {"CVTXGenArray", "CDIB", "CPolyLine"};
  std::set<std::string> found;
  for (const auto& c : StartupSerialClasses()) {
    CRuntimeClass* rc = CRuntimeClass::FromName(c.name);
    if (!rc) continue;
    found.insert(c.name);
    EXPECT_EQ(rc->GetSchemaNumber(), c.schema) << c.name;
    EXPECT_FALSE(rc->IsVersionable()) << c.name;
    std::unique_ptr<CObject> object(rc->CreateObject());
    ASSERT_NE(object, nullptr) << c.name;
    EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, c.name);
  }
  for (const auto& name : required) EXPECT_EQ(found.count(name), 1u) << name;
}

std::vector<BYTE> Store(CObject* object) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << object;
    ar.Close();
  }
  const auto length = static_cast<size_t>(file.GetLength());
  BYTE* data = file.Detach();
  std::vector<BYTE> bytes(data, data + length);
  std::free(data);
  return bytes;
}

// The object read back, or the archive exception's cause (-1 when none was raised).
std::unique_ptr<CObject> Load(std::vector<BYTE> bytes, int* cause) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  CObject* object = nullptr;
  *cause = -1;
  try {
    ar >> object;
  } catch (CArchiveException* e) {
    *cause = e->m_cause;
    e->Delete();
  }
  return std::unique_ptr<CObject>(object);
}

TEST(StartupSerialClasses, GenArrayIsReadBackByItsNameAndOnlyWithItsSchema) {
  CVTXGenArray points(3 * sizeof(double), 16);
  const double p[3] = {1.5, -2.0, 40.25};
  ASSERT_EQ(points.Add(p), 0);
  std::vector<BYTE> bytes = Store(&points);
  // New class: 0xFFFF, the schema, the name's length and the name.
  ASSERT_GE(bytes.size(), 18u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[6]), 12), "CVTXGenArray");
  EXPECT_EQ(bytes[2] | (bytes[3] << 8), 0);

  int cause = 0;
  std::unique_ptr<CObject> back = Load(bytes, &cause);
  EXPECT_EQ(cause, -1);
  auto* array = dynamic_cast<CVTXGenArray*>(back.get());
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->GetSize(), 1);
  EXPECT_EQ(array->get_item(0)[2], 40.25);

  bytes[2] = 1;  // a file that claims schema 1
  back = Load(bytes, &cause);
  EXPECT_EQ(cause, CArchiveException::badSchema);
  EXPECT_EQ(back, nullptr);
}

}  // namespace
