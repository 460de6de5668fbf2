/*
 * Moves the search window's condition rows, boxes and choices to and from small text files, and
 * keeps the history of search results on top of them. A save goes from the controls to a
 * ParametriRicerca, then to lines, then to disk; a load takes the same path back and changes the
 * controls only once the file has been read. Each stored result is one bit in the NumPrecRic of
 * its elements plus one parameter file named after that bit, so bits and files must move together.
 * Functions that work on the window get it from Finestra and do nothing without a bound archive.
 */
#include "registry/windows/search_parameters.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "platform/file_io.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/windows/search_services.h"
#include "registry/windows/search_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace qo {

namespace {

// Changing this alone breaks the build at the static_assert in the reader, a reminder that writer
// and reader must change together.
constexpr int RigheValori = 19;
constexpr int RigheVuote = 20;
const QString FineFile = QStringLiteral("ScNfilVx9Ukj");

// The format is one value per line, so a line break left inside a text would shift every value
// after it.
QString Testo(const QString& t) {
  return PulisciControlli(t);
}

// Selects the item of a combo whose text is the given one; none when it is not there.
void SelezionaTesto(QComboBox& combo, const QString& testo) {
  combo.setCurrentIndex(combo.findText(testo));
}

// The window of the current search, when it is bound to an archive.
TFormRicer* Finestra() {
  return FormRicer && FormRicer->Archivio ? FormRicer : nullptr;
}

}  // namespace

QStringList RigheParametriRicerca(const ParametriRicerca& p) {
  QStringList righe = {RigaFlag(p.conOriginale), RigaIntero(p.condizione2), RigaFlag(p.unoSolo),
                       RigaIntero(p.giacenza),   RigaIntero(p.condizione1), Testo(p.campo1),
                       Testo(p.valore1),         RigaIntero(p.condizione3), Testo(p.valore2),
                       RigaIntero(p.attivi),     Testo(p.campo2),           Testo(p.campo3),
                       Testo(p.valore3),         RigaFlag(p.riga2),         RigaFlag(p.riga3),
                       RigaFlag(p.soloLettere),  RigaFlag(p.avvia),         RigaIntero(p.azione),
                       RigaIntero(p.colonna)};
  for (int i = 0; i < RigheVuote; ++i) righe << QString();
  righe << FineFile;
  return righe;
}

// Reads strictly by position, so the assignments below must stay in the writer's order. The caller
// sets erroreNumeri to false beforehand and looks at it afterwards.
ParametriRicerca LeggiRigheParametriRicerca(const QStringList& righe, bool& erroreNumeri) {
  qsizetype i = 0;
  // Past the end of the list it yields an empty text, so a short file gives false, 0 and empty
  // values for what it lacks.
  const auto riga = [&]() { return i < righe.size() ? righe[i++] : (++i, QString()); };
  const auto flag = [&]() { return riga() == QLatin1String("1"); };
  const auto intero = [&]() {
    const QString t = riga().trimmed();
    // An empty line is a valid 0 and must not reach the conversion that can raise the error flag.
    return t.isEmpty() ? 0 : ConvertiInteroFlag(t, erroreNumeri);
  };
  ParametriRicerca p;
  p.conOriginale = flag();
  p.condizione2 = intero();
  p.unoSolo = flag();
  p.giacenza = intero();
  p.condizione1 = intero();
  p.campo1 = riga();
  p.valore1 = riga();
  p.condizione3 = intero();
  p.valore2 = riga();
  p.attivi = intero();
  p.campo2 = riga();
  p.campo3 = riga();
  p.valore3 = riga();
  p.riga2 = flag();
  p.riga3 = flag();
  p.soloLettere = flag();
  p.avvia = flag();
  p.azione = intero();
  p.colonna = intero();
  static_assert(RigheValori == 19);
  return p;
}

// The same code names the default file and is passed to GestioneConfigurazioni, so a set saved for
// one kind is kept apart from those of the other codes.
QString CodiceConfigurazioneRicerca(int tipo) {
  switch (tipo) {
    case AClienti7:
      return QStringLiteral("~12");
    case AFornitori7:
      return QStringLiteral("~13");
    case APersonale78:
      return QStringLiteral("~15");
    default:
      return QStringLiteral("~14");
  }
}

// Mask and slot are both in the name, so archives in different slots keep separate histories: mask
// 4 in slot 2 gives Ric_4_2.tmp.
QString NomeFileRicerca(const RecArchivio* archivio, std::int32_t maschera) {
  return PercorsoFileTmp(QStringLiteral("Ric_") + QString::number(maschera) + u'_' +
                         QString::number(SlotMultiUtArchivio(archivio)) + QStringLiteral(".tmp"));
}

QString NomeFileBlocca(int slot) {
  return PercorsoFileTmp(QStringLiteral("RicBlocca_") + QString::number(slot) +
                         QStringLiteral(".tmp"));
}

QString NomeFileRicercaDefault(int tipo) {
  return PercorsoInCartella(CartellaSysUtente(),
                            QStringLiteral("Default.") + CodiceConfigurazioneRicerca(tipo));
}

// Field names are stored as the text shown and not as an index, which lets ApplicaParametri find
// the field again if the order of the columns has changed.
ParametriRicerca ParametriDaFinestra(const TFormRicer& f) {
  ParametriRicerca p;
  p.conOriginale = f.CheckBox_dpl->isChecked();
  p.condizione2 = f.Riga2.condizione->currentIndex();
  p.unoSolo = f.CheckBox1->isChecked();
  p.giacenza = f.RadioGroup_gia->ItemIndex();
  p.condizione1 = f.Riga1.condizione->currentIndex();
  p.campo1 = f.Riga1.campo->currentText();
  p.valore1 = f.Riga1.valore->currentText();
  p.condizione3 = f.Riga3.condizione->currentIndex();
  p.valore2 = f.Riga2.valore->currentText();
  p.attivi = f.RadioGroup1_Attv->ItemIndex();
  p.campo2 = f.Riga2.campo->currentText();
  p.campo3 = f.Riga3.campo->currentText();
  p.valore3 = f.Riga3.valore->currentText();
  // isHidden tells whether the row itself was hidden; isVisible would also be false whenever the
  // whole window is not on screen.
  p.riga2 = !f.Riga2.campo->isHidden();
  p.riga3 = !f.Riga3.campo->isHidden();
  p.soloLettere = f.CheckBox_RicA1->isChecked();
  p.avvia = f.CheckBox_Avvia->isChecked();
  p.azione = f.ComboBox_Azione->currentIndex();
  p.colonna = f.DrawGrid1->currentColumn();
  return p;
}

// Rows are shown or hidden first, then filled, and AggiornaRigheCondizione runs last so that it
// sees the final fields and conditions.
void ApplicaParametri(TFormRicer& f, const ParametriRicerca& p) {
  f.CheckBox_dpl->setChecked(p.conOriginale);
  f.CheckBox1->setChecked(p.unoSolo);
  f.RadioGroup_gia->ImpostaItemIndex(LimitaIndice(p.giacenza, f.RadioGroup_gia->Conta()));
  f.RadioGroup1_Attv->ImpostaItemIndex(p.attivi);
  f.CheckBox_RicA1->setChecked(p.soloLettere);
  f.CheckBox_Avvia->setChecked(p.avvia);
  f.ComboBox_Azione->setCurrentIndex(p.azione);
  f.MostraRiga(2, p.riga2);
  // Row 3 is asked for only together with row 2; a file with riga3 set but not riga2 does not open
  // it.
  if (p.riga2) f.MostraRiga(3, p.riga3);
  const auto riga = [](TFormRicer::RigaCondizione& r, const QString& campo, int condizione,
                       const QString& valore) {
    // A field that the combo does not offer leaves it at index -1, with no selection.
    SelezionaTesto(*r.campo, campo);
    r.condizione->setCurrentIndex(LimitaIndice(condizione, r.condizione->count()));
    r.valore->setEditText(valore);
  };
  // Must come before the loop below, which looks for the header equal to the field just selected
  // in row 1.
  riga(f.Riga1, p.campo1, p.condizione1, p.valore1);
  // The field column of row 1 becomes the table's current column.
  for (int c = 2; c < f.DrawGrid1->columnCount(); ++c)
    if (f.DrawGrid1->Cella(c, 0) == f.Riga1.campo->currentText())
      f.DrawGrid1->setCurrentCell(std::max(f.DrawGrid1->currentRow(), 1), c);
  riga(f.Riga2, p.campo2, p.condizione2, p.valore2);
  riga(f.Riga3, p.campo3, p.condizione3, p.valore3);
  f.AggiornaRigheCondizione();
}

// The content is taken from the controls at the moment of the call, so the window must still hold
// the parameters to be kept.
bool SalvaParametriRicerca(const QString& file) {
  TFormRicer* f = Finestra();
  if (file.isEmpty() || !f) return false;
  const bool scritto =
      platform::SalvaRigheTesto(file, RigheParametriRicerca(ParametriDaFinestra(*f)));
  // The check stands first so that it also runs after a failed write; with the operands swapped, a
  // false scritto would skip it.
  return ControllaIOScrittura(QStringLiteral("SalvaIn")) && scritto;
}

bool CaricaParametriRicerca(const QString& file) {
  TFormRicer* f = Finestra();
  if (file.isEmpty() || !f) return false;
  QStringList righe;
  const bool letto = platform::LeggiRigheTesto(file, righe);
  // As in the save, the check runs whatever the read returned, and leaving here keeps the controls
  // untouched.
  if (!ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + file) || !letto) return false;
  bool errore = false;
  const ParametriRicerca p = LeggiRigheParametriRicerca(righe, errore);
  ApplicaParametri(*f, p);
  // Reported after the values are applied: bad numbers have already become 0 and the load still
  // counts as done.
  SegnalaDatiErrati(errore, file);
  return true;
}

// The new result always goes after the last stored one, even when an older one is on screen, and
// becomes the current one. The masks grow 1, 2, 4 and so on up to 2^30, which gives 31 results.
void MemorizzaRisultatoRicerca() {
  TFormRicer* f = Finestra();
  if (!f) return;
  RecArchivio* a = f->Archivio;
  // A reference, so the new mask is stored in the archive and outlives this window.
  std::int32_t& ultima = a->DAT.MaskNumPrecRic;
  if (ultima < 1) {
    ultima = 1;
  } else if (ultima < MascheraMassimaRicerca) {
    ultima *= 2;
  } else {
    // Every bit is in use: the oldest result gives way. The bits and their files move down by
    // one, so that the previous search stays one step back and no two share a bit.
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->NumPrecRic >>= 1;
    // The file of bit 1 goes first, then the loop renames upwards: 2 to 1, 4 to 2, up to 2^30 to
    // 2^29. Each target name is already free; going downwards would overwrite files not yet moved.
    QFile::remove(NomeFileRicerca(a, 1));
    // The counter has 64 bits because the last doubling reaches 2^31, beyond a 32-bit integer.
    for (std::int64_t m = 2; m <= MascheraMassimaRicerca; m *= 2)
      platform::SostituisciConRinomina(NomeFileRicerca(a, std::int32_t(m)),
                                       NomeFileRicerca(a, std::int32_t(m / 2)));
  }
  f->MascheraCorrente = ultima;
  SalvaParametriRicerca(NomeFileRicerca(a, ultima));
  bool qualcuno = false;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    if (!e->ValidoGrd) continue;
    // The bit is added to those of earlier searches, so one element can belong to many stored
    // results.
    e->NumPrecRic |= ultima;
    qualcuno = true;
  }
  if (qualcuno) f->BitBtn_Prec->setEnabled(true);
  AggiornaPulsantiStorico();
}

// ValidoGrd is rewritten for every element before RiempiGriglia runs. The outcome of loading the
// parameters is not checked, so a result whose file is gone is still shown, with the conditions
// left as they were.
void MostraRicercaMemorizzata(std::int32_t maschera) {
  TFormRicer* f = Finestra();
  if (!f || maschera < 1) return;
  RecArchivio* a = f->Archivio;
  f->MascheraCorrente = maschera;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoGrd = (e->NumPrecRic & maschera) != 0;
  CaricaParametriRicerca(NomeFileRicerca(a, maschera));
  f->RiempiGriglia(false);
  AggiornaPulsantiStorico();
}

void MostraRicercaPrecedente() {
  TFormRicer* f = Finestra();
  // Halving the mask is one step back, 8 to 4 for example; mask 1 is the oldest and has nothing
  // before it.
  if (f && f->MascheraCorrente > 1) MostraRicercaMemorizzata(f->MascheraCorrente / 2);
}

void MostraRicercaSuccessiva() {
  TFormRicer* f = Finestra();
  // Both masks are powers of two, so a current mask below the last one can be doubled without
  // passing it or overflowing.
  if (f && f->MascheraCorrente < f->Archivio->DAT.MaskNumPrecRic)
    MostraRicercaMemorizzata(f->MascheraCorrente * 2);
}

void AggiornaPulsantiStorico() {
  TFormRicer* f = Finestra();
  if (!f) return;
  const std::int64_t ultima = f->Archivio->DAT.MaskNumPrecRic;
  f->BitBtn_Prec->setEnabled(f->MascheraCorrente > 1);
  // Computed in 64 bits because twice 2^30 does not fit in 32. With the last mask at 8, a current
  // mask of 4 enables the button and 8 does not.
  f->BitBtn_Succ->setEnabled(ultima >= 2 * std::int64_t(f->MascheraCorrente));
}

// Places the current mask one step past the last stored result, so that the first step back shows
// that result: a last mask of 4 gives 8, and 8 / 2 is 4. At 2^30 doubling would overflow, so the
// current mask stays equal to the last.
void TFormRicer::PreparaStorico() {
  const std::int32_t ultima = Archivio->DAT.MaskNumPrecRic;
  MascheraCorrente = ultima > MascheraMassimaRicerca - 2 ? ultima : 2 * std::max(ultima, 0);
  BitBtn_Succ->setEnabled(false);
  bool qualcuno = false;
  for (const ELEM* e = Archivio->PE; e != nullptr && !qualcuno; e = e->Psucc)
    qualcuno = e->NumPrecRic != 0;
  BitBtn_Prec->setEnabled(qualcuno);
}

void RipristinaBlocca(int slot) {
  TFormRicer* f = Finestra();
  if (!f || f->CheckBox_Blocca->isHidden()) return;
  // Padding to nine characters makes every slot from 1 to 9 a valid index, even when the stored
  // text is shorter or empty.
  const QString scelte = RicercaBloccaScelte.leftJustified(9, QLatin1Char(' '));
  f->CheckBox_Blocca->setChecked(slot >= 1 && slot <= 9 && scelte[slot - 1] == QLatin1Char('S'));
  if (f->CheckBox_Blocca->isChecked()) CaricaParametriRicerca(NomeFileBlocca(slot));
}

// Only this slot's letter is replaced; the other eight are kept. Unlocking leaves the parameter
// file on disk, but RipristinaBlocca does not read it without the letter S.
void MemorizzaBlocca(int slot) {
  TFormRicer* f = Finestra();
  if (!f || f->CheckBox_Blocca->isHidden()) return;
  const bool bloccato = f->CheckBox_Blocca->isChecked();
  if (bloccato) SalvaParametriRicerca(NomeFileBlocca(slot));
  if (slot < 1 || slot > 9) return;
  QString scelte = RicercaBloccaScelte.leftJustified(9, QLatin1Char(' '));
  scelte[slot - 1] = FlagInSN(bloccato).at(0);
  RicercaBloccaScelte = scelte;
}

void EseguiAzioneRicerca() {
  TFormRicer* f = Finestra();
  if (!f) return;
  // Taken before the search, which may move the current cell, and put back afterwards because the
  // analysis and sort commands work on columns.
  const int colonna = f->DrawGrid1->currentColumn();
  f->AvviaRicerca(true, true, false, true);
  if (f->NumeroRisultati <= 0) return;
  if (colonna >= 0 && colonna < f->DrawGrid1->columnCount())
    f->DrawGrid1->setCurrentCell(std::max(f->DrawGrid1->currentRow(), 1), colonna);
  // A stored action runs only if its menu command is available for this archive; otherwise nothing
  // more happens after the search.
  const auto attiva = [f](QAction* a) { return a->isVisible() && a->isEnabled(); };
  switch (f->ComboBox_Azione->currentIndex()) {
    case 1:
      if (attiva(f->AnalisiDatiGenerico1)) f->AnalisiCampo(false);
      break;
    case 2:
      if (attiva(f->AnalisiDatiNumerico1)) f->AnalisiCampo(true);
      break;
    case 3:
      if (attiva(f->Creatabellaassalcampo1)) f->CreaTabellaCampo();
      break;
    case 4:
      if (attiva(f->Ordinairisultati1)) f->OrdinaRisultati();
      break;
    default:
      f->DrawGrid1->setFocus();
      break;
  }
}

void MemorizzaParametriRicerca() {
  TFormRicer* f = Finestra();
  if (!f) return;
  // The eighth argument is true here and false in CaricaParametriMemorizzati. An empty name in
  // return makes the save below do nothing.
  const QString file = ServiziRicerca().GestioneConfigurazioni(
      QString(), QString(), QString(), CodiceConfigurazioneRicerca(f->Archivio->TipoArc7),
      QString(), QString(), QString(), true, false, false);
  SalvaParametriRicerca(file);
  // Looked up again on disk because the set just stored may be the default one.
  f->Button_DefConf->setVisible(
      platform::EsisteFile(NomeFileRicercaDefault(f->Archivio->TipoArc7)));
}

void CaricaParametriMemorizzati() {
  TFormRicer* f = Finestra();
  if (!f) return;
  const QString file = ServiziRicerca().GestioneConfigurazioni(
      QString(), QString(), QString(), CodiceConfigurazioneRicerca(f->Archivio->TipoArc7),
      QString(), QString(), QString(), false, false, false);
  // The box is read after the load, so it is the loaded file that decides whether the search
  // starts at once.
  if (CaricaParametriRicerca(file) && f->CheckBox_Avvia->isChecked()) EseguiAzioneRicerca();
}

void CaricaParametriDefault() {
  TFormRicer* f = Finestra();
  // Without a readable default file the window stays as it is and the focus does not move.
  if (!f || !CaricaParametriRicerca(NomeFileRicercaDefault(f->Archivio->TipoArc7))) return;
  if (f->CheckBox_Avvia->isChecked())
    EseguiAzioneRicerca();
  else if (f->Riga1.valore->isVisible() && f->Riga1.valore->isEnabled())
    f->Riga1.valore->setFocus();
}

}  // namespace qo
