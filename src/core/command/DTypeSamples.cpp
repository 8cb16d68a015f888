#include "core/command/DTypeSamples.h"

#include <vector>

#include "core/command/DTypeNames.h"

namespace {

struct Sample {
  int code;
  const wchar_t* text;
};

// The samples that are fixed by data type.
const Sample kFixed[] = {
    {0, L"ERROR"},          {1, L"Feature Type"},        {2, L"F1"},
    {3, L"F2"},             {7, L"2.4"},                 {16, L"0"},
    {18, L"1"},             {22, L"2.41"},               {25, L"0.001"},
    {30, L"45.2"},          {38, L"45"},                 {39, L"TOGGLESTR(-379, 0)"},
    {40, L"TOGGLESTR(-385, 1)"}, {88, L"Unused"},        {131, L"LOADSTR(-95)"},
    {133, L"V1"},           {134, L"2+2"},               {152, L"PART.PRG"},
    {156, L"T1A0B0"},       {157, L"T1A0B90"},           {195, L"MYSUB"},
    {258, L"09:30:21"},     {304, L"D1"},                {474, L"<--"},
    {726, L"MMC"},          {801, L"Solution Successful"}, {825, L"-"},
    {826, L"1"},
};

bool EndsWith(const CString& s, const wchar_t* tail) {
  const int n = static_cast<int>(wcslen(tail));
  return s.GetLength() >= n && s.Right(n) == tail;
}
bool StartsWith(const CString& s, const wchar_t* head) {
  const int n = static_cast<int>(wcslen(head));
  return s.GetLength() >= n && s.Left(n) == head;
}

// A sample in the style of the fixed ones, from the shape of the data type's name.
CString SampleFor(const CString& name) {
  if (name.IsEmpty()) return L"Unused";
  if (EndsWith(name, L"_ID") || name == L"ID") return L"F1";
  if (EndsWith(name, L"_I") || EndsWith(name, L"_J")) return L"0";
  if (EndsWith(name, L"_K")) return L"1";
  if (name.Find(L"DIAM") >= 0) return L"10";
  if (name.Find(L"ANG") >= 0) return L"45";
  if (name.Find(L"TOL") >= 0) return L"0.1";
  if (StartsWith(name, L"DEV") || name.Find(L"_DEV") >= 0) return L"0.01";
  if (StartsWith(name, L"MEAS_")) return L"2.41";
  if (StartsWith(name, L"THEO_") || StartsWith(name, L"TARG_")) return L"2.4";
  if (EndsWith(name, L"_X") || EndsWith(name, L"_Y") || EndsWith(name, L"_Z")) return L"4.25";
  return L"Unused";
}

const std::vector<CString>& Table() {
  static const std::vector<CString> table = [] {
    std::vector<CString> t(DTYPE_SAMPLE_COUNT);
    for (int code = 0; code < DTYPE_SAMPLE_COUNT; ++code) t[code] = SampleFor(DTypeNumberToName(code));
    for (const Sample& s : kFixed) t[s.code] = s.text;
    return t;
  }();
  return table;
}

}  // namespace

const CString& GetDTypeSample(int code) {
  static const CString error(L"ERROR");
  return code >= 0 && code < DTYPE_SAMPLE_COUNT ? Table()[code] : error;
}

bool IsEvaluatedDTypeSample(const CString& sample) {
  return sample.Left(10) == L"TOGGLESTR(" || sample.Left(8) == L"LOADSTR(";
}
