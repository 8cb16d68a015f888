// The FILE command's readers of outside text: a typed command line, the tokens of an
// imported RIRU statement (also as a RIRU READ or WRITE command), and a text file read
// line by line, up to delimiters, in blocks and character by character. The first byte
// chooses the reader.
#include <string>

#include "core/files/FilePointer.h"
#include "core/files/RiruFileIO.h"
#include "core/files/file_io_object.h"
#include "core/program/part_program.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ProgramGlobals.h"
#include "platform/afx/CStringList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::UseFuzzFolders();
  fuzz::Input in(data, size);
  const uint8_t reader = in.Take<uint8_t>();
  const std::vector<uint8_t> rest = in.Rest();
  const std::string bytes(rest.begin(), rest.end());
  {
    CVTXpart_program program;
    CVTXfile_io_object command(&program);
    switch (reader % 3) {
      case 0: {
        program.ImportCommandText = CString::FromUtf8(bytes);
        command.postin(4, nullptr, nullptr);
        command.GetAdditionalHeaderLineInformation();
        command.TypeDescription();
        break;
      }
      case 1: {
        CStringList tokens;
        size_t from = 0;
        for (size_t i = 0; i <= bytes.size(); ++i)
          if (i == bytes.size() || bytes[i] == '\n') {
            tokens.AddTail(CString::FromUtf8(bytes.substr(from, i - from)));
            from = i + 1;
          }
        command.postin(1, &tokens, nullptr);
        command.GetAdditionalHeaderLineInformation();
        CVTXRIRUFileIO statement(&program);
        statement.postin(1, &tokens, nullptr);
        for (int i = 0; i <= statement.GetItemCount() + 1; ++i) {
          CString text;
          int value = 0;
          delete statement.get_data(static_cast<D_TYPES::D_TYPE>(198), i, text, value);
        }
        break;
      }
      default: {
        const std::string path = fuzz::WriteFile("in.txt", rest.data(), rest.size());
        CVTXFilePointer file(&program);
        if (!file.Open(CString::FromUtf8(path), 1, L"F")) break;
        CString text;
        while (file.ReadLine(text) == 1) {
        }
        file.Rewind();
        while (file.ReadUpTo(L"\" ,\t\"", text) == 1 && !file.EndReached()) {
        }
        file.Rewind();
        while (file.ReadBlock(7, text) == 1) {
        }
        file.Rewind();
        file.SavePosition();
        while (file.ReadCharacter() != CVTXFilePointer::END_OF_FILE) file.NextIsLineEnd();
        file.RecallPosition();
        break;
      }
    }
  }
  fuzz::ClearFolder();
  return 0;
}
