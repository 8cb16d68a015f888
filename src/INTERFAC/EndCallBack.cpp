#include "INTERFAC/EndCallBack.h"

EndCallBack::EndCallBack(CVTXpart_program* program, CVTXcommand* owner, int arm,
                         std::function<void(int cancelled)> callBack)
    : CVTXinterface(program, owner, REQ_END_CALLBACK, WAIT_FOR_COMPLETION, arm), m_callBack(std::move(callBack)) {}

void EndCallBack::OnCompleted() {
  // Called once: a cancelled request is completed again when it is dropped.
  auto cb = std::move(m_callBack);
  m_callBack = nullptr;
  if (cb) cb(IsCancelled());
}
