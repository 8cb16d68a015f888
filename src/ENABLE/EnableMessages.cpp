#include "ENABLE/EnableMessages.h"

#include "platform/win/RegisterWindowMessage.h"

const UINT EnableOpenMessage = RegisterWindowMessage(L"EnableOpenMessage");
const UINT EnablePrinterChanged = RegisterWindowMessage(L"EnablePrinterChanged");
