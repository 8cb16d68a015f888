#pragma once
// Leapfrog transforms of arms 1 and 2 kept in the program file: storage "LEAPFROG"
// holds one sub-storage per record ("1", "2", ...), each with a stream "TRANSFORM":
// the record name as a wide string, then 96-byte transforms, the newest last.
class CVTXpart_program;
class IStorage;

// Finds (or, unless read-only, creates) the record's storage. Always 1; *record is null
// when there is none. The caller releases both storages.
int OpenLeapfrogStorage(CVTXpart_program* program, const wchar_t* name, IStorage** record, IStorage** leapfrog,
                        int readOnly);
int HasLeapfrogTransform(CVTXpart_program* program, int arm);
// 0 when the stream was read, 1 without record or stream.
int ReadLeapfrogTransform(CVTXpart_program* program, int arm);
// Appends the arm's transform, or removes the record for the identity; 0 when done.
int WriteLeapfrogTransform(CVTXpart_program* program, int arm);
