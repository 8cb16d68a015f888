#pragma once
// One keyboard accelerator table of a kind of window.
class CArchive;

class CVTXAccelerator {
 public:
  virtual ~CVTXAccelerator() = default;
};
