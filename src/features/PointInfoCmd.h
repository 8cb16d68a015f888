#pragma once
// POINT INFO (type 183): labels the reported points of one source command (a feature,
// a dimension or a feature control frame) in the graphics view. Per point a record
// keeps whether the point is labelled and the operator's placement of its label.
#include "core/command/command.h"
#include "platform/afx/CArray.h"

class CVTXPointInfo;

class CVTXPointInfoCmd : public CVTXcommand {
 public:
  enum { kType = 183 };
  // As the factory makes it: no source, the program's default item order, no filter.
  explicit CVTXPointInfoCmd(CVTXpart_program* program);
  // Items 1 to 4 are 1 point number, 2 measured position, 3 measured vector,
  // 4 deviation; positions are their lines 1 to 4. With all four shown flags 0 the
  // program's default order is taken. `unused` is kept for the argument order.
  CVTXPointInfoCmd(CVTXpart_program* program, CBitVector flags, CVTXcommand* source, int applied, int idFlag,
                   int typeFlag, int shown1, int shown2, int shown3, int shown4, int position1, int position2,
                   int position3, int position4, int filterBits, int interval, int worstCount, double threshold,
                   int headings, int graph, int unused, int icon, int verticalLines, int horizontalLines);
  ~CVTXPointInfoCmd() override;

  // The base record, the source's unique id, the flags, the records, the filters and,
  // above schema 830, the label box style.
  void Serialize(CArchive& ar) override;
  int type() override { return kType; }
  int executeprivate(int step, int data) override;
  void replace_ptr(CVTXcommand* oldPtr, CVTXcommand* newPtr, int all) override;
  void postout(int, PostOutFile*) override {}
  DWORD get_help_context() override { return 2221; }
  int postin(int, CStringList*, CStringList*) override { return 0; }
  unsigned int GetImageNumber() override { return 114; }
  CString TypeDescription() override;
  int can_insert_in_fet() override { return 0; }
  int can_insert_in_between() override { return 1; }
  int is_pointed_to() override { return 1; }
  int use_pointer(CVTXcommand* command) override { return command && command == m_source ? 1 : 0; }
  void markprivate(int) override {}
  int is_pointInfo() override { return 1; }
  int is_ready() override { return m_source && m_source->is_ready() ? 1 : 0; }
  void left_the_local_group(int) override {}
  DWORD set_id_element(DWORD element) override { return m_idElement = element; }
  DWORD get_id_element(int flag) override;
  int HasCmdPointers() override { return 1; }
  // The edit-window line: source, filters, label style, item order and, per point,
  // whether it is labelled (20 points to a line).
  void create_text(int mode) override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  // Draws one label per labelled point of the source at its nominal point (machine
  // coordinates), the text written by the source's own point-info text.
  void draw_element(short mode) override;
  int predecessors(CList<CVTXcommand*, CVTXcommand*>& list) override;
  void GetDependentCommands(CArray<CVTXcommand*, CVTXcommand*>& list) override;

  CVTXcommand* GetSource() const { return m_source; }
  CArray<CVTXPointInfo*, CVTXPointInfo*>* Records() { return &m_records; }

  int m_applied = 1;
  int m_idFlag = 1;
  int m_typeFlag = 1;
  int m_headings = 1;
  int m_graph = 0;
  int m_icon = 1;
  int m_verticalLines = 1;
  int m_horizontalLines = 1;
  int m_shown[4] = {};
  int m_position[4] = {};
  int m_selectedPoint = -1;
  int m_orderFromSource = 0;
  int m_filterBits = 0;  // 1 interval, 2 worst, 4 deviation, 8 out of tolerance
  int m_interval = 1;
  int m_worstCount = 1;
  double m_threshold = 0.001;

 private:
  void TakeDefaultOrder();
  // The item (1 to 4) on a label line, 0 for none; markShown sets its shown flag.
  int ItemAtLine(int line, bool markShown);
  void RemoveItemAtLine(int line);
  // Has the source recompute its point information (analysis or deviation arrows).
  void RefreshSource(bool analyseLast);
  // Gives a source record this command's item order, flags and shown flag.
  void LoadDisplaySettings(CVTXPointInfo* record);
  void DeleteRecords();

  CVTXcommand* m_source = nullptr;  // not owned
  DWORD m_idElement = 0;
  CArray<CVTXPointInfo*, CVTXPointInfo*> m_records;  // owns the records
};
