#pragma once
// The first-run installation, a step of every start after the decoding tables: while
// CorsiOper is empty it lets the user choose and download the operators (frmInstOper),
// checks that oper.tx1 and compo.tx1 are in the program folder (sediocc.tx1 and
// sediutil.tx1 only together, never read), loads the decoding tables again, loads the
// operators and their seats and makes each legal seat the correspondence seat, all in one
// transaction, then moves the four files into the archive folder "Car" as oper.car,
// compo.car, sediocc.car and sediutil.car.
//
// Stato::InstallazioneInCorso and InstallazioneAppenaEseguita become true when it runs,
// false when operators are there already. Every failure ends the program after its
// message; one up to and during the loads leaves every registry table as it was, with the
// installation files in the program folder, so the next start installs again.
void InstallaBaseDati();
