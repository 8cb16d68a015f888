#pragma once
// The context record of a command that command-order optimisation works with: the
// commands that must stay before it, the context it depends on, its neighbouring moves
// and the probe position at which it works. Owned by its command; the commands it
// points at belong to the part program.
#include "geometry/core/Point3.h"
#include "platform/afx/CList.h"

class CVTXcommand;

typedef CList<CVTXcommand*, CVTXcommand*> CCommandPtrList;

class CCommandResource {
 public:
  CCommandResource() = default;
  explicit CCommandResource(CVTXcommand* owner) { Build(owner); }
  virtual ~CCommandResource() = default;
  CCommandResource(const CCommandResource&) = delete;
  CCommandResource& operator=(const CCommandResource&) = delete;

  void Build(CVTXcommand* owner);
  int AddPredecessor(CVTXcommand* c);
  // Bits of the context fields that differ: 1 block, 8 alignment, 16 tip change,
  // 32 probe load, 64 probe changer, 128 fixture, 256 machine.
  int CompareResources(const CCommandResource* other) const;
  double MotionDistance(const CCommandResource* other) const;
  // The working position along a given order of commands; answers the command used.
  CVTXcommand* FindWorkingPosition(CCommandPtrList& order);
  int PredecessorsPlaced(CCommandPtrList& placed) const;
  int PredecessorsPlaced(CCommandPtrList& placed, CCommandPtrList& placed2) const;

  CVTXcommand* m_loadMachine = nullptr;
  CVTXcommand* m_loadFixture = nullptr;
  CVTXcommand* m_probeChanger = nullptr;
  CVTXcommand* m_probeLoad = nullptr;   // context search 0x1000000
  CVTXcommand* m_tipChange = nullptr;   // context search 0x800
  CVTXcommand* m_alignment = nullptr;   // context search 0x1
  CVTXcommand* m_blockStart = nullptr;
  CVTXcommand* m_blockEnd = nullptr;
  CVTXcommand* m_owner = nullptr;
  CVTXcommand* m_prevMove = nullptr;
  CVTXcommand* m_nextMove = nullptr;
  CPoint3 m_position;
  CPoint3 m_positionAtBuild;
  CCommandPtrList m_predecessors{10};
  void* m_spare = nullptr;

 private:
  // The point of the nearest hit or moving command at or before `from`.
  CVTXcommand* WorkingPositionFrom(CVTXcommand* from);
};
