#pragma once
// The global list of machine objects, in the order they were made. Each machine object
// holds one link as a member: the link joins the list when the object is made and
// leaves it when the object is destroyed, so the list never holds a dead object.
class CMachineInterface;

class CMachineListLink {
 public:
  explicit CMachineListLink(CMachineInterface* machine);
  ~CMachineListLink();
  CMachineListLink(const CMachineListLink&) = delete;
  CMachineListLink& operator=(const CMachineListLink&) = delete;

  // The machine object made after this one, or null.
  CMachineInterface* Next() const;

 private:
  CMachineInterface* m_machine;  // the object holding this link
  CMachineListLink* m_prev = nullptr;
  CMachineListLink* m_next = nullptr;
};

// The first machine object (null before any exists); the list goes on through
// NextMachine.
extern CMachineInterface* global_machine_start;
CMachineInterface* NextMachine(const CMachineInterface* machine);
