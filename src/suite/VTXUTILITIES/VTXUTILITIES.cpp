#include "suite/VTXUTILITIES/VTXUTILITIES.h"

#include <zip.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/afx/StringHelpers.h"

namespace {

struct Archive {
  zip_t* zip = nullptr;
  bool writing = false;
};

Archive* Get(HZIP h) { return static_cast<Archive*>(h); }

std::string Utf8(LPCWSTR text) { return text ? AfxWideToUtf8(std::wstring(text)) : std::string(); }

}  // namespace

HZIP OpenZipU(LPCWSTR path) {
  int error = 0;
  zip_t* z = zip_open(Utf8(path).c_str(), ZIP_RDONLY, &error);
  if (!z) return nullptr;
  return new Archive{z, false};
}

ZRESULT GetZipItemW(HZIP zip, int index, ZIPENTRYW* ze) {
  Archive* a = Get(zip);
  if (!a || !ze) return ZR_ARGS;
  const zip_int64_t count = zip_get_num_entries(a->zip, 0);
  if (index == -1) {
    *ze = ZIPENTRYW{};
    ze->index = static_cast<int>(count);
    return ZR_OK;
  }
  if (index < 0 || index >= count) return ZR_ARGS;
  zip_stat_t st;
  if (zip_stat_index(a->zip, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
    return ZR_CORRUPT;
  *ze = ZIPENTRYW{};
  ze->index = index;
  const std::wstring name = AfxUtf8ToWide(st.name);
  std::wcsncpy(ze->name, name.c_str(), 259);
  ze->unc_size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
  return ZR_OK;
}

ZRESULT UnzipItem(HZIP zip, int index, LPCWSTR destPath) {
  Archive* a = Get(zip);
  if (!a || !destPath || index < 0) return ZR_ARGS;
  zip_file_t* f = zip_fopen_index(a->zip, static_cast<zip_uint64_t>(index), 0);
  if (!f) return ZR_CORRUPT;
  const std::string target = Utf8(destPath);
  const std::string temp = target + ".part";
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) {
    zip_fclose(f);
    return ZR_NOFILE;
  }
  std::vector<char> buffer(65536);
  bool ok = true;
  for (;;) {
    const zip_int64_t n = zip_fread(f, buffer.data(), buffer.size());
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (std::fwrite(buffer.data(), 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) ok = false;
  }
  zip_fclose(f);
  ok = std::fclose(out) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, target, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return ok ? ZR_WRITE : ZR_CORRUPT;
  }
  return ZR_OK;
}

HZIP CreateZipZ(LPCWSTR path) {
  int error = 0;
  zip_t* z = zip_open(Utf8(path).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) return nullptr;
  return new Archive{z, true};
}

ZRESULT ZipAdd(HZIP zip, LPCWSTR nameInZip, LPCWSTR sourcePath) {
  Archive* a = Get(zip);
  if (!a || !a->writing || !nameInZip || !sourcePath) return ZR_ARGS;
  zip_source_t* source = zip_source_file(a->zip, Utf8(sourcePath).c_str(), 0, -1);
  if (!source) return ZR_NOFILE;
  if (zip_file_add(a->zip, Utf8(nameInZip).c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
    zip_source_free(source);
    return ZR_WRITE;
  }
  return ZR_OK;
}

ZRESULT CloseZipZ(HZIP zip) {
  Archive* a = Get(zip);
  if (!a) return ZR_ARGS;
  ZRESULT r = ZR_OK;
  if (zip_close(a->zip) != 0) {
    zip_discard(a->zip);
    r = ZR_WRITE;
  }
  delete a;
  return r;
}
