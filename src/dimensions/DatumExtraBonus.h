#pragma once
// The further tolerance a datum feature contributes to an orientation dimension
// beyond its own size bonus (a datum shift the datum-reference frame allows): never
// negative, 0 when the feature is absent or nothing applies.
class CQentMath;
class CQentDatumReferenceFrame;
class CVTXcommand;

double datum_extra_bonus(CQentMath* math, CVTXcommand* feature, CQentDatumReferenceFrame* frame,
                         CVTXcommand* dimension, CVTXcommand* primary, CVTXcommand* secondary, CVTXcommand* tertiary);
