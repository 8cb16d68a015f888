#pragma once
// The AUTOTRIGGER command (type 116): switches auto trigger and its beeping on or off
// and sets the auto-trigger zone of the current execute list when it runs.
#include "core/command/command.h"

class CVTXautotrigger : public CVTXcommand {
 public:
  explicit CVTXautotrigger(CVTXpart_program* program) : CVTXcommand(program) {}
  // Any non-zero switch is stored as 1; the zone is in program units.
  CVTXautotrigger(CVTXpart_program* program, CBitVector flags, int autoTrigger, int beeping, double zone);

  // The base record, then auto trigger and beeping (32-bit) and the zone (double; read
  // from programs of schema 356 on).
  void Serialize(CArchive& ar) override;
  int type() override { return 116; }
  // Copies the three values into the program's current execute list; 0.
  int executeprivate(int, int) override;
  void create_text(int mode) override;
  void postout(int, PostOutFile*) override {}
  DWORD get_help_context() override { return 387; }
  // Imported line: tokens 1 and 2 are the auto-trigger and beeping words.
  int postin(int stage, CStringList* words, CStringList* second) override;
  unsigned int GetImageNumber() override { return 248; }
  CString TypeDescription() override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& value) override;
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  // Fields: auto trigger (294) and beeping (295) as toggles, the zone (298) as a number.
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  // Fields 1, 3 and 5 of the first line are the three values.
  int convert_field_line(LONG line, LONG& position, LONG& index, D_TYPES::D_TYPE& type, LONG& extra) override;
  int can_insert_in_fet() override { return 0; }
  void markprivate(int) override;
  // Ready once the current execute list has no queued requests.
  int is_ready() override;
  int can_be_unmarked() override { return 1; }

  double GetZone() const { return m_zone; }
  void SetZone(double zone) { m_zone = zone; }
  int GetBeeping() const { return m_beeping; }
  void SetBeeping(int on) { m_beeping = on ? 1 : 0; }
  int GetAutoTrigger() const { return m_autoTrigger; }
  void SetAutoTrigger(int on) { m_autoTrigger = on ? 1 : 0; }

 private:
  int m_beeping = 0;
  int m_autoTrigger = 0;
  double m_zone = 0.0;
};
