#pragma once
// The command-mode text view of one part program. Every command writes its own text
// into it (start a command, add fields, new line, end the command); the window keeps the
// text as rows of typed fields, lays them out in fixed-pitch fonts with an 18-pixel left
// margin for marks, moves a field cursor and a caret, lets the operator type into the
// fields of a command and hands the changed text back to the command.
//
// The logic lives here; the pixels are drawn by CEditWinView (a QWidget) that the window
// creates on demand, so that the text and its geometry work without a shown window.
#include <QColor>
#include <QByteArray>
#include <QImage>
#include <QRegularExpression>

#include <memory>
#include <set>
#include <vector>

#include "core/program/CommandTextSink.h"
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CEWFontSet;
class CEditWinView;
class CVTXcommand;
class CVTXpart_program;
class QPainter;
class QWidget;

// One field of a row: from its start column to the next field's start.
struct CEditField {
  BYTE kind = 0;        // 0 plain, 1 2 4 editable, 3 picture, 5 + n keyword showing choice n
  int typeCode = 0;     // the command's value the field shows (D_TYPES code)
  int sub = 0;          // index of that value
  WORD style = 0;       // bits 0-3 font, 4-7 colour class, 8-15 colour index; pictures: number >= 100
  int flags = 0;        // the writer's field flags (0x01 expression, 0x04 quoted ...)
  int start = 0;        // first column
  std::vector<CString> choices;  // keyword fields: every alternative
};

// One row of the text. `fields` has count + 1 entries; the last one ends the row.
struct CEditRow {
  CString text;
  std::vector<CEditField> fields;
  CVTXcommand* command = nullptr;     // the command whose text this is (null: header, footer, plain)
  CVTXcommand* blockEnd = nullptr;    // the end of the block whose text follows
  CVTXcommand* groupStart = nullptr;  // the command of the field group the row continues
  CVTXcommand* blockStart = nullptr;  // the innermost open block start
  CVTXcommand* object = nullptr;      // a sub-command the row shows for its command
  BYTE regionFirst = 0, regionLast = 0;
  BYTE groupLevel = 0;
  int height = 0;
  int tag = 0;
  int printTop = 0;
  std::vector<uint16_t> advances;  // pixel advance per column, filled when drawn on screen

  int FieldCount() const { return fields.empty() ? 0 : static_cast<int>(fields.size()) - 1; }
  int Length() const { return text.GetLength(); }
};

// The text of a quoted RIRU field: quotes doubled, control characters (line breaks,
// tabs ...) written as blanks, so that no text can end the literal or the statement.
CString RiruQuotedText(const CString& text);

class CEditWin : public CCommandTextSink {
 public:
  static constexpr int kMaxLine = 255;
  static constexpr int kLineBudget = 250;
  static constexpr int kLeftMargin = 18;
  static constexpr int kInitialCapacity = 1000;

  explicit CEditWin(CVTXpart_program* program);
  ~CEditWin() override;
  CEditWin(const CEditWin&) = delete;
  CEditWin& operator=(const CEditWin&) = delete;

  // The program's edit window (null when it has none or another sink).
  static CEditWin* Of(CVTXpart_program* program);

  CVTXpart_program* Program() const { return m_program; }
  CEWFontSet& Fonts() { return *m_fonts; }

  // ---- set-up and line store ----
  void InitVariables();
  int Count() const { return static_cast<int>(m_rows.size()); }
  int Capacity() const { return m_capacity; }
  const CEditRow* Row(int i) const { return i >= 0 && i < Count() ? m_rows[i].get() : nullptr; }
  CEditRow* Row(int i) { return i >= 0 && i < Count() ? m_rows[i].get() : nullptr; }
  // Makes room for row `index`: the capacity grows by a quarter, or to index + 1.
  // False when the memory cannot be had (the rebuild then fails, the program stays).
  bool GrowTable(int index);
  int GetBulkState() const { return m_bulk; }
  // The view option (non-zero: the RIRU view) and the view state (non-zero: the summary
  // tree is shown); the program reads both through its edit window.
  int GetViewOption() const { return m_viewOption; }
  void SetViewOption(int value) { m_viewOption = value; }
  int GetViewState() const { return m_viewState; }
  void SetViewState(int value) { m_viewState = value; }
  CString AllText() const;
  CString CommandText(CVTXcommand* command) const;

  // ---- lookups ----
  int FirstLineOfCommand(int row) const;
  int LastLineOfCommand(int row) const;
  int FirstLineOfBlock(int row) const;
  int LastLineOfBlock(int row) const;
  // The first row of the command from `from` on (backward with 'B'); -1 when none.
  int FindCommandLine(CVTXcommand* command, int from = 0, char direction = 'F') const;
  int FirstProgramLine() const { return m_headerLines; }
  int LastProgramLine() const { return Count() - m_footerLines - 1; }
  CVTXcommand* CursorCommand() const;

  // ---- the command text writer ----
  int BeginCommandText(CVTXcommand* command, int keepPending);
  // Characters appended; 0 over the line budget; -1 for a picture field without text.
  int AddTextField(const wchar_t* text, int colour, int kind, int flags, int typeCode, int sub);
  int AddPictureField(const QImage& image, int kind);
  RECT AddObjectField(int width, int height, CVTXcommand* object, int value);
  int EndCommandText();
  // Commits the line being built into the cursor row and opens the next one.
  int CommitWrittenLine();
  int ChangeLines(int first, int count, char mode);
  int OpenLine(char mode);
  int DeleteCommandLines(int first, int last);
  int DeleteAllCommandLines();

  // ---- text maintenance ----
  int DeleteTextOfCommand(CVTXcommand* command, int from);
  void ClearText();
  bool LoadProgramText();
  void OnCommandDeleted(CVTXcommand* command);

  // ---- geometry, scrolling and caret ----
  void OnSize(int width, int height);
  int ColumnToX(int column, int row);
  int XToColumn(int x, int row);
  int RowToY(int screenRow) const;
  int LineHeight(int row) const;
  void RecomputeLineHeights();
  void UpdateScrollPosition(int count);
  // The row and column under a point of the client area (results also kept in the window).
  void HitTest(int x, int y, bool allowOutside);
  int HitRow() const { return m_hitRow; }
  int HitColumn() const { return m_hitColumn; }
  char HitEdge() const { return m_hitEdge; }
  int SetCursorPosition(int row, int column, bool scroll, bool caret, bool makeCurrent, bool setWanted);
  void ClampCursor();
  void CentreCursor();
  void ScrollLeft();
  void ScrollRight();
  void PageLeft();
  void PageRight();
  void UpdateScrollBars();
  virtual void UpdateCaret();
  int MoveCursorToCommandEnds(CVTXcommand* command, bool toEnd);
  int MoveCursorToLineEnd(bool updateCaret);
  void RefreshCommandText(CVTXcommand* command);
  void RedrawCommandLines(CVTXcommand* command);
  void Redraw();
  int CursorRow() const { return m_cursorRow; }
  int CursorColumn() const { return m_cursorColumn; }
  int TopRow() const { return m_topRow; }
  int TopOffset() const { return m_topOffset; }
  int HorizontalScroll() const { return m_hScroll; }
  int VerticalScroll() const { return m_vScroll; }
  int VisibleWidth() const { return m_visibleWidth; }
  int ViewHeight() const { return m_viewHeight; }
  int ColumnsThatFit() const { return m_columnsFit; }
  int RowsThatFit() const { return m_rowsFit; }
  int VerticalRange() const { return m_vRange; }
  int HorizontalRange() const { return m_hRange; }
  RECT TextArea() const { return m_textArea; }

  // ---- field editing ----
  // The field at a column: its kind, or -1 outside the row; index and keyword ordinal.
  int FieldAt(int row, int column, int* field, int* ordinal) const;
  int FieldFromPoint(int x, int y, int* field, RECT* rect);
  // The field's text (at most 254 characters) and kind; false when there is no such field.
  bool FieldText(int field, int row, CString* text, int* kind) const;
  void InsertTextAtCursor(const CString& text);
  bool EditLine(int row, int column, int count, char mode);
  int MatchChoice(const CEditField& f, const CString& prefix, bool* ambiguous) const;
  static CString NthChoice(const CString& joined, int n);
  void TypeIntoToggleField(wchar_t ch, int field);
  bool NextField(int* field);
  bool PreviousField(int* field);
  bool StepBackIntoField(int kind, int* field) const;
  bool FieldsEditable(int row, int first, int last) const;
  bool IsNumberText() const;
  void RecordEdit(int row, int column);
  int LastPlainColumn(int row) const;
  void PadIdentifier(int row);
  // Types one character at the cursor as the keyboard does; false when refused.
  bool TypeChar(wchar_t ch);
  // Deletes the character at the cursor (backspace: before it); false when refused.
  bool DeleteChar(bool backspace);
  bool HasPendingEdit() const { return m_fieldEdit; }

  // ---- undo and redo ----
  // Takes back (repeats) the operator's last action and writes the text of every
  // command it changed again; message boxes answer their defaults meanwhile.
  void OnUndo();
  void OnRedo();

  // ---- commit ----
  int ApplyPendingEdits(int force);
  int ApplyFieldEdit();
  int DeleteCommandsInLines(int first, int last, int report);

  // ---- margin, colours and drawing ----
  // Paints rows first..last (screen rows from the top row) into the painter.
  void DrawRows(QPainter& painter, int width, int height);
  void DrawMargin(QPainter& painter, int firstRow, int lastRow);
  bool ExecutionColour(CVTXcommand* command, QColor* colour) const;
  QColor FieldTextColour(const CEditRow& row, const CEditField& field) const;
  std::vector<int>& Bookmarks() { return m_bookmarks; }
  ULONGLONG StartPoint(int arm) const { return arm >= 1 && arm <= 4 ? m_startPoints[arm - 1] : 0; }
  void ToggleStartPoint();

  // ---- page texts, printing, RTF and PDF ----
  // Reads a header file ("header.dat", "logo.dat", "elogo.dat") from the program's folder,
  // else the installation folder; 0 when neither has it. "#BMP=path" references become
  // "#BMP<number>" of the loaded picture.
  int ReadHeaderFile(const CString& name, std::vector<CString>* lines);
  void ReadHeaderFiles();
  // Loads a bitmap file as a picture; the sizes its header claims are checked against
  // the file before anything is read for them. 1 with the picture's number.
  int LoadBitmapPicture(const CString& path, int* number);
  // The value of a "#" keyword (output 0 screen, 1 printer with `page`, 2 RTF); 1 when
  // the word names a picture (its number in *picture).
  int ExpandKeyword(CString* word, int* picture, int page, int output);
  // A header line with its keywords replaced; pictures (column, number), at most ten.
  CString ExpandLine(const CString& line, std::vector<std::pair<int, int>>* pictures, int page, int output);
  // The last row of a page that starts at `start` with `used` pixels taken.
  int PageEnd(int start, int pageHeight, int used) const;
  // Writes the text as an RTF file (through a temporary file); false when it cannot.
  bool WriteRtf(const CString& path);
  // Prints the text into a PDF file; the number of pages, 0 on failure.
  int WritePdf(const CString& path);
  void SetPageMargins(float left, float right, float top, float bottom) {
    m_marginLeft = left;
    m_marginRight = right;
    m_marginTop = top;
    m_marginBottom = bottom;
  }

  // ---- selection ----
  void SetSelection(int anchorRow, int anchorColumn, int endRow, int endColumn);
  void ClearSelection();
  bool HasSelection() const { return m_selection != 0; }
  // Normalised: start before end.
  void SelectionRange(int* r1, int* c1, int* r2, int* c2) const;
  CString SelectedText() const;

  // ---- find ----
  // Searches from (row, column) forward ('F') or backward ('B'); the match is selected
  // and the cursor moved. Without `regex` the text is taken literally.
  bool Find(const CString& text, int row, int column, char direction, bool matchCase, bool regex);
  // Finds again with the last text; an empty text repeats the last search.
  int Find(const wchar_t* text, int flag) override;
  CString ResetFind() override;
  // Replaces the selected match in its field and commits it; the replacements made.
  int ReplaceAll(const CString& text, const CString& with, bool matchCase, bool regex);

  // ---- the view ----
  // The window's widget (made on first use under `parent`).
  CEditWinView* CreateView(QWidget* parent);
  CEditWinView* View() const { return m_view; }
  void ViewDestroyed() { m_view = nullptr; }
  bool HasFocus() const;

  // ---- CCommandTextSink ----
  int NewCommand(CVTXcommand* command) override;
  LONGLONG AddField(const wchar_t* text, int mark, int kind, void* flag, int typeCode, int index) override;
  int NewLine() override;
  int EndCommand() override;
  int BeginFieldGroup(CVTXcommand* command) override;
  void EndFieldGroup() override;
  int SetBlockEndCommand(CVTXcommand* command) override;
  void ClearBlockEndCommand(int keep) override;
  int IsBulkUpdate() const override { return m_bulk; }
  void PostTextUpdate(ULONGLONG uid, int first) override;
  int AddPicture(const BYTE* data, int size, int flags) override;
  RECT GetFieldRect(int line, int field, int value, int flags) override;
  const wchar_t* GetFieldText(int position, int line) override;
  void RemoveCommandLines(CVTXcommand* command) override;
  int SelectCommandLine(CVTXcommand* command, int line) override;
  int ClearLines() override;
  void SetLineTag(int value) override;
  int GetFieldTextCopy(int position, int line, wchar_t* buffer, int size, int* type) override;
  void EndFieldEdit(int commit) override;
  int PlaceCursorOnCommand(CVTXcommand* command, int field) override;
  // The cursor to column 0 of the command's first row (the next shown command when it
  // has none); 99 when the row above continues the same block, 0 when none is shown.
  int MoveCursorToCommand(CVTXcommand* command, int scroll) override;
  // The cursor after the command's last row (atEnd: to the end of that row).
  int MoveCursorAfterCommand(CVTXcommand* command, int atEnd) override;
  int EditCurrentField(int value) override;
  void ReplaceCommandInLines(CVTXcommand* from, CVTXcommand* to, int redraw) override;
  void RewriteDependentText(CVTXcommand* command, int startLine) override;
  // Writes the whole program again (keepUndo: the undo stacks stay). When the rows
  // cannot be allocated the rebuild fails (LastRebuildFailed) and the program is kept.
  void RebuildText(int keepUndo) override;
  bool LastRebuildFailed() const { return m_rebuildFailed; }
  // Deletes the rows of first..last and writes them again (restore: the cursor returns).
  void RewriteCommandRange(CVTXcommand* first, CVTXcommand* last, int restore) override;
  void RefreshCommand(CVTXcommand* command) override { RefreshCommandText(command); }
  void ShowFrame(int mode, int showCommand) override;
  int IsFrameVisible() override;
  int DeleteCommand(CVTXcommand* command) override;
  int GetCommandLine(CVTXcommand* command, int field) override;
  CVTXcommand* GetCursorCommand() override { return CursorCommand(); }
  int MoveCommandLines(CVTXcommand* command, CVTXcommand* before, int flag) override;
  int IsCreatingPathLines() override { return 0; }
  int GetCommandValue() override { return m_commandValue; }
  void SetCommandValue(int value) override { m_commandValue = value; }

  // Applies the queued text updates (each command's text written again).
  void FlushTextUpdates();

  // ---- execution from the edit window ----
  void start_execute();
  void end_execute(int endType);
  CVTXcommand* sge = nullptr;  // where the running execution started, kept between the two
  int IsExecutingRange() const { return m_executingRange; }

 private:
  void CommitBuilder(bool openNext);
  void ResetBuilder();
  void IndentRow(int row, int blanks);
  bool IsRiruView() const { return GetViewOption() != 0; }
  bool IsTextRedirectedHere() const;
  void RowChanged(int row);
  void SetRowAdvances(int row);
  int TextWidth(const CEditRow& row, int fromColumn, int toColumn) const;
  void DrawRowFields(QPainter& painter, const CEditRow& row, int rowIndex, int x0, int y, int height, int width);
  void RemovePictures(CEditRow& row);
  void CaretMoved();
  QByteArray RtfPicture(const QImage& image) const;
  void UndoOrRedo(int redo);
  void SetCurrentFromCursor();

  CVTXpart_program* m_program;  // not owned; the program enters this window as its edit window
  std::unique_ptr<CEWFontSet> m_fonts;
  CEditWinView* m_view = nullptr;  // owned by its parent widget (or by this window when it has none)
  std::vector<std::unique_ptr<CEditRow>> m_rows;
  int m_capacity = kInitialCapacity;
  int m_headerLines = 0, m_footerLines = 0;

  // cursor and view
  int m_cursorRow = 0, m_cursorColumn = 0, m_wantedColumn = -1;
  int m_topRow = 0, m_topOffset = 0, m_vScroll = 0, m_hScroll = 0;
  RECT m_textArea{kLeftMargin, 0, kLeftMargin, 0};
  int m_visibleWidth = 0, m_viewHeight = 0, m_columnsFit = 0, m_rowsFit = 0;
  int m_vRange = 0, m_hRange = 0;
  bool m_scrollDirty = true;
  int m_hitRow = 0, m_hitColumn = 0, m_hitX = 0, m_hitY = 0;
  char m_hitEdge = ' ';
  int m_followCursor = 1;
  int m_groupIndent = 4;
  int m_maxDeleteUndo = 50;
  bool m_redrawing = false;
  bool m_rebuildFailed = false;
  bool m_undoBusy = false;
  int m_viewOption = 0, m_viewState = 0;

  // selection
  int m_selection = 0;  // 0 none, 1 field, 2 characters or lines
  int m_selAnchorRow = 0, m_selAnchorColumn = 0, m_selEndRow = 0, m_selEndColumn = 0;

  // the text writer's builder
  struct Builder {
    CString text;
    std::vector<CEditField> fields;
    CVTXcommand* command = nullptr;
    CVTXcommand* blockEnd = nullptr;
    CVTXcommand* blockStart = nullptr;
    CVTXcommand* groupStart = nullptr;
    CVTXcommand* object = nullptr;
    int regionFirst = 0, regionLast = 0;
    int groupLevel = 0;
    bool riruStatement = false;
  } m_build;
  int m_bulk = 0;
  bool m_loadBefore = false;
  bool m_plainText = false;
  int m_writeDepth = 0;

  // pending edits
  bool m_fieldEdit = false;
  int m_editRow = -1, m_editField = -1;
  bool m_regionEdit = false;
  int m_regionRow = -1;
  bool m_blockEdit = false;
  CVTXcommand* m_pendingBlock = nullptr;
  bool m_textChanged = false;
  int m_typingState = 0;     // keyword type-ahead: 0 new prefix, 1 append, 2 remove
  CString m_typedPrefix;
  bool m_messageBoxOpen = false;
  int m_commandValue = 0;
  CString m_fieldTextBuffer;  // what GetFieldText hands out
  CString m_editOriginal;     // the edited field's text before the first change

  // marks
  std::vector<int> m_bookmarks;
  ULONGLONG m_startPoints[4] = {};

  // find
  CString m_findText;
  bool m_findCase = false, m_findRegex = false;
  QRegularExpressionMatch m_match;

  // page texts and printing
  std::vector<CString> m_headerFileLines, m_logoLines, m_endLogoLines;
  CString m_headerFolder;
  bool m_bitmapMissingShown = false;
  bool m_printing = false;
  float m_marginLeft = 0.5f, m_marginRight = 0.5f, m_marginTop = 0.5f, m_marginBottom = 0.5f;

  // execution
  int m_executingRange = 0;
  CString m_elapsed = L"00:00:00";

  friend class CEditWinView;
};
