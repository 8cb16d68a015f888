#pragma once
// A request that calls its owner command back when the driver reaches it.
#include <functional>

#include "INTERFAC/VTXinterface.h"

class EndCallBack : public CVTXinterface {
 public:
  EndCallBack(CVTXpart_program* program, CVTXcommand* owner, int arm, std::function<void(int cancelled)> callBack);

 protected:
  void OnCompleted() override;

 private:
  std::function<void(int)> m_callBack;
};
