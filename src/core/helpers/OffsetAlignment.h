#pragma once
// The hidden alignments of a repeated part: for repetition i of the program's copy
// pattern, the part shifted i times by the pattern offset and turned i times by the
// pattern angle about the workplane axis, or mirrored about one axis plane.
class CVTXpart_program;

// Rebuilds the program's offset alignment and offset transform for repetition i (both
// START ALIGNMENT objects made through the command factory); i of 0 or less, or a
// pattern that is off, leaves the program with neither. Kind 2 of the offset alignment
// maps nominal (CAD) values, kind 0 machine values; kind 0 of the offset transform is
// the pattern step itself.
void offset_alignment(CVTXpart_program* program, int i);
