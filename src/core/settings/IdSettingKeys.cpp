#include "core/settings/IdSettingKeys.h"

const CString FLtrsKey("FLtrs");
const CString FStartKey("FStart");
const CString FLengthKey("FLength");
const CString DLtrsKey("DLtrs");
const CString DStartKey("DStart");
const CString DLengthKey("DLength");
const CString FetIDGenericKey("FetIDGeneric");
const CString FLtrs0Key("FLtrs0");
const CString FStart0Key("FStart0");
const CString FLength0Key("FLength0");
const CString DimIDGenericKey("DimIDGeneric");
const CString DLtrs0Key("DLtrs0");
const CString DStart0Key("DStart0");
const CString DLength0Key("DLength0");
const CString ALtrs0Key("ALtrs0");
const CString AStart0Key("AStart0");
const CString ALength0Key("ALength0");
