// A window that stores a reading and tells the channel itself.
void TMeterDialog::Store() {
  book_.Meters[nr_] = reading_;
  NotifyRecordsChanged(book_, TRecordKind::Meters);
}
