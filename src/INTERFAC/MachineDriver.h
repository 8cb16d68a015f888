#pragma once
// The controller driver as the machine interface sees it. The loaded driver library
// or a simulator implements it; completions come back later through the request's
// StorePoint, on the GUI thread.
class CVTXinterface;

class CMachineDriver {
 public:
  virtual ~CMachineDriver() = default;
  // Starts a request; it must not block.
  virtual void ExecuteRequest(CVTXinterface* request) = 0;
  // The queued motion is complete.
  virtual void WaitEnd() {}
  // The machine goes to manual mode, without a request.
  virtual void GoManual() {}
  // The probe stops where it is.
  virtual void StopProbe() {}
  // A request the driver was given is withdrawn (deleted) before it completed.
  virtual void RequestWithdrawn(CVTXinterface* request) {}
};
