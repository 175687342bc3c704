#ifndef PHASORPASS_H
#define PHASORPASS_H

class CComtradeFile;
class CLoadProgress;

// Works out, as part of opening a record, the phasor series that the
// preparation left to their first read ("Calculate Basic Data"): every
// channel on a worker thread, several at a time. The calling thread
// meanwhile reports the channels done to the progress (phase Phasors) every
// few hundredths of a second, so the progress dialog keeps painting and its
// Cancel answers. A report that asks to stop leaves the channels not yet
// begun, waits for those running and gives false; true when every pending
// channel is done (or none was pending).
bool ComputePendingPhasors(const CComtradeFile& record, CLoadProgress* progress);

#endif // PHASORPASS_H
