#pragma once
// Gathers the hits of a feature's hit block as records of three doubles.
class CVTXcommand;
class CVTXGenArray;

// Walks from a hit (or from the command after a feature) up to the end-of-feature
// marker (type 213) and asks each hit for its value (item, kind, coords, alignment,
// workplane as gp takes them); a scan (214) or a command measured by a point-cloud
// probe (bit 0x08) contributes all its points through get_points. Without an array
// one is made (the caller owns it). *count receives the number of records.
void read_hit_list(CVTXcommand* command, int item, int kind, int coords, CVTXcommand* alignment, int* count,
                   CVTXGenArray*& array, int workplane);
