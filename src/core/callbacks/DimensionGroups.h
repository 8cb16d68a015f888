#pragma once
// Arranges a part program into GROUP blocks: each run of dimensions without a motion
// command between them becomes one group with the features, alignments and comments
// they need, named after the first dimension's feature (or the dimension); afterwards
// the operator learns which features nothing uses.
class CVTXcommand;
class CVTXpart_program;

// 1 when the pass ran; 0 while the program executes or when it already holds groups.
int AutoCreateGroupsForDravoMess(CVTXpart_program* program, long byDimensionId);

struct CDimensionGroupServices {
  // Whether anything in the program uses the feature.
  // Empty: true, the feature counts as used. Provided by: the flow commands.
  bool (*IsFeatureUsed)(CVTXpart_program* program, CVTXcommand* feature) = nullptr;
  // Marks a feature with its alignment.
  // Empty: nothing is done. Provided by: the expression language.
  void (*MarkWithAlignment)(CVTXcommand* feature) = nullptr;
  // Wraps the marked run that ends at `last` in a GROUP block of that name.
  // Empty: nothing is done. Provided by: the flow commands.
  void (*GroupMarkedCommands)(CVTXpart_program* program, CVTXcommand* last, CVTXcommand* first, const wchar_t* name) =
      nullptr;
  // Marking a feature also marks the moves and comments before it (the run's mode).
  // Empty: nothing is done. Provided by: the flow commands.
  void (*SetMarkWithMoves)(CVTXpart_program* program, int on) = nullptr;
};
CDimensionGroupServices& DimensionGroupServices();
