#pragma once
#include "model/device_model.h"

namespace tavex::model {

// Reads the text of entry.Property into DeviceValue and Value and clears Changed. index 0 reads the
// whole value, n (1 or more) element n, counted from 1. With UseDataPoints the read goes through the
// property's data point and never fails: a failed read keeps the entry's earlier DeviceValue. Without
// it an LNS error goes to the caller and the entry stays as it was.
void ReadParameter(CpEntry& entry, int index, bool useDataPoints);

// Reads the whole value text into Value and the raw bytes into RawValue and DeviceRawValue (RawLength
// of them), stores SecondCount and clears Changed; DeviceValue stays. A raw length of 0 leaves both
// byte arrays as they were. LNS errors go to the caller.
void ReadRawParameter(CpEntry& entry);

}  // namespace tavex::model
