#pragma once
// The members of an application's temporary association (CorsiOperAtt), which section
// 1.1 counts and deletes by the application's number when its association box is
// unticked.
#include <QtGlobal>
#include <cstdint>

qint64 ContaComponentiATS(std::int32_t numDoma);

// Deletes every member row of the application at once, outside any save; then reads
// rsQryATSAtt again when it is open. A printed application raises DomandaGiaStampata
// and keeps its members.
void CancellaComponentiATS(std::int32_t numDoma);
