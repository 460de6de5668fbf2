/*
 * Sorts a registry archive by one or two fields and rewrites its files in the new order.
 * OrdinaArchivio checks the rights and asks for confirmation, then TFormArOrdi collects the fields
 * and options and passes them to OrdinaElementiArchivioCompleto, which can also run without a
 * window. That function builds one byte key for each element, sorts the keys, relinks the list,
 * has the archive rewritten and finally reads it again. The relinking must come before the
 * rewrite, since the list's order is what the rewrite follows.
 */
#include "admin/archive_sort_window.h"
#include "admin/registry_tools.h"
#include "admin/start_services.h"

#include "foundation/dates/times_and_durations.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/codepage.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_rewrite.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

// The longest sort key, in bytes.
constexpr int OrdLunghezzaChiave = 254;

bool OrdCampoNumerico(const RecArchivio* archivio, int campo) {
  return archivio->DatiCampi[std::size_t(campo)].NUMOK == 1;
}

// The field's characters as stored; a numeric field trimmed and padded with "0" on the left
// to its length, so that 9 sorts before 10.
QString OrdTestoCampo(const RecArchivio* archivio, const REC_254& testo, int campo) {
  QString valore = LeggiCampo(archivio, testo, campo);
  // With a length of 5, the value 42 becomes 00042. An empty numeric field becomes all zeros and
  // so sorts together with 0.
  if (OrdCampoNumerico(archivio, campo))
    valore = valore.trimmed().rightJustified(archivio->DatiCampi[std::size_t(campo)].LunghCampo,
                                             QLatin1Char('0'));
  return valore;
}

// The fields shown in the registry view: their field indexes, by list position.
std::vector<int> OrdCampiVista(const RecArchivio* archivio) {
  std::vector<int> campi;
  // The stored count is clamped, so a negative or too large value cannot carry the loop outside
  // DatiCampi.
  const int attivi = std::clamp(archivio->AritaAtt2_0Ana1Ric[0], 0, MaxCampiArchivio);
  for (int n = 1; n <= attivi; ++n)
    campi.push_back(archivio->DatiCampi[std::size_t(n)].CorrDaAttANum21_0Ana1Ric[0]);
  return campi;
}

}  // namespace

// Joins the text of the two fields into one key, so the second field decides only where the first
// is equal. The same field given twice is used once. Case is ignored only when neither field is
// numeric: one numeric field is enough to leave the whole key as stored, whatever
// distinguiMaiuscole says.
QByteArray ChiaveOrdinamentoElemento(const RecArchivio* archivio, const ELEM* elemento, int campo1,
                                     int campo2, bool distinguiMaiuscole) {
  REC_254 testo;
  TestoChiaveElemento(elemento, testo);
  QString chiave = OrdTestoCampo(archivio, testo, campo1);
  if (campo2 != campo1) chiave += OrdTestoCampo(archivio, testo, campo2);
  const bool numerico = OrdCampoNumerico(archivio, campo1) || OrdCampoNumerico(archivio, campo2);
  if (!numerico && !distinguiMaiuscole) chiave = ChiaveConfronto(chiave);
  // Windows-1252 uses one byte for each character, so the cut never splits one. Elements that
  // differ only beyond 254 bytes count as equal and keep their order.
  return platform::AWindows1252(chiave).left(OrdLunghezzaChiave);
}

// Works on the list in memory first and touches the files only if the order really changes.
// Refusals are shown when interattivo is true; otherwise only the one about connected stations
// leaves a trace, in the log. barra may be null.
void OrdinaElementiArchivioCompleto(RecArchivio* archivio, int campo1, int campo2, bool interattivo,
                                    bool crescente, bool distinguiMaiuscole, QProgressBar* barra) {
  if (archivio == nullptr) return;
  if (archivio->PE == nullptr) {
    if (interattivo) ErroreTradotto(QStringLiteral("Archivio senza elementi"));
    return;
  }
  // A single element is already in order, so this ends without a message.
  if (archivio->PE->Psucc == nullptr) return;
  // Both numbers are checked before they are used as indexes into DatiCampi.
  if (!IndiceValido(campo1, archivio->Arita) || !IndiceValido(campo2, archivio->Arita)) {
    if (interattivo) ErroreTradotto(QStringLiteral("Campi da ordinare non definiti"));
    return;
  }
  // Sorting renumbers the records: a station that holds the list in memory would then write
  // into the wrong records. The sort runs only while no other station is connected.
  const QString altri = AltrePostazioniCollegate();
  if (!altri.isEmpty()) {
    const QString testo =
        QStringLiteral("Impossibile ordinare l'archivio ") + TitoloArchivio(archivio) +
        QStringLiteral(": fare uscire dal programma gli altri Utenti (utenti collegati ") + altri +
        QLatin1Char(')');
    if (interattivo)
      ErroreTradotto(testo);
    else
      ScriviLog(1, testo, 40);
    return;
  }

  QElapsedTimer cronometro;
  cronometro.start();
  // Keeps the order before the sort, which is compared with the result below to see whether
  // anything moved.
  std::vector<ELEM*> elementi;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) elementi.push_back(e);
  // The range is a tenth longer than the list: 100 elements give 110. The bar is set only at the
  // start and at the end, not for each element.
  const int massimo = int(std::lround(double(elementi.size()) * 1.1));
  if (interattivo && barra != nullptr) {
    barra->setRange(0, std::max(massimo, 1));
    barra->setValue(0);
    barra->show();
    platform::ElaboraMessaggi();
  } else if (!interattivo) {
    // ChiudiMessaggio at the end closes this message, so a return added between the two would have
    // to close it as well.
    ApriMessaggioTradottoCon(QStringLiteral("Ordino Archivio "), TitoloArchivio(archivio));
    // Not interactive: always regardless of case.
    distinguiMaiuscole = false;
  }

  // A stable sort: an element moves before another only when its key sorts strictly before,
  // so elements with equal keys keep their order.
  struct Voce {
    // Built once for each element, so the sort compares ready bytes instead of reading the fields
    // again at every comparison.
    QByteArray chiave;
    ELEM* elemento;
  };
  std::vector<Voce> voci;
  voci.reserve(elementi.size());
  for (ELEM* e : elementi)
    voci.push_back({ChiaveOrdinamentoElemento(archivio, e, campo1, campo2, distinguiMaiuscole), e});
  std::stable_sort(voci.begin(), voci.end(), [crescente](const Voce& a, const Voce& b) {
    const int c = a.chiave.compare(b.chiave);  // byte by byte
    // Descending order reverses the comparison and not the finished list, so equal keys keep their
    // order in both directions. When case counts, capitals come first in ascending order: "Z" is
    // byte 90 and "a" is byte 97.
    return crescente ? c < 0 : c > 0;
  });
  // An archive that is already in order is neither rewritten nor read again.
  bool cambiato = false;
  for (std::size_t i = 0; i < voci.size() && !cambiato; ++i)
    cambiato = voci[i].elemento != elementi[i];

  if (cambiato) {
    // The list is linked again in the new order; the elements keep their record numbers, so
    // the rewrite takes each record from its old place.
    ELEM* precedente = nullptr;
    for (const Voce& v : voci) {
      v.elemento->Pprec = precedente;
      if (precedente != nullptr) precedente->Psucc = v.elemento;
      precedente = v.elemento;
    }
    // The new last element may still point to its old successor; without this the list would run
    // in a circle. precedente cannot be null here, because at least two elements were collected.
    precedente->Psucc = nullptr;
    archivio->PE = voci.front().elemento;
    archivio->PElemtr = nullptr;
    ScriviLog(1, QStringLiteral("Ordinato l'archivio ") + archivio->NOME_ARCH7, 40);
    // The new file is written beside the old one and swapped in whole; a failure leaves the
    // old file as it was.
    RiscriviArchivio(archivio);
    // Read again from the files: the sorted order when the rewrite succeeded, the stored one
    // when it failed.
    const bool modificato = archivio->DAT.ArchModifOk;
    // The list is read anew, so the element pointers held in elementi and voci are not used beyond
    // this point.
    CaricaArchivio(archivio, archivio->NOME_ARCH7, false, true);
    // The reload may replace the flag; a change already recorded before the sort must not be lost.
    archivio->DAT.ArchModifOk = archivio->DAT.ArchModifOk || modificato;
  }

  if (interattivo) {
    if (barra != nullptr) barra->setValue(barra->maximum());
    QString durata;
    // The division drops fractions, so 2900 milliseconds are shown as 2 seconds.
    SecondiInOreTesto(cronometro.elapsed() / 1000, durata);
    MostraConSuffisso(QStringLiteral("Ordinamento terminato ("), durata + QLatin1Char(')'));
    if (barra != nullptr) barra->hide();
  } else {
    ChiudiMessaggio();
  }
}

// The short form, without a progress bar and without telling capitals from small letters.
void OrdinaElementiArchivio(RecArchivio* archivio, int campo1, int campo2, bool interattivo,
                            bool crescente) {
  OrdinaElementiArchivioCompleto(archivio, campo1, campo2, interattivo, crescente, false);
}

// Fills both lists with the fields of the registry view and preselects the stored sort fields and
// direction. The position in campi_ equals the position in the two lists, and CampoDaVoce relies
// on this to turn a choice back into a field number.
TFormArOrdi::TFormArOrdi(RecArchivio* archivio, QWidget* genitore)
    : FinestraModale(genitore, "TFormArOrdi", QStringLiteral("Ordina Archivio")),
      archivio_(archivio) {
  using platform::CreaControllo;
  MantieniGeometria();
  Label_Titolo = CreaControllo<QLabel>(this, "Label_Titolo");
  Label_Numero = CreaControllo<QLabel>(this, "Label_Numero");
  auto* etichetta1 =
      CreaControllo<QLabel>(this, "Label1", QStringLiteral("Primo campo rispetto a cui ordinare:"));
  ComboBox_Campo1 = CreaControllo<QComboBox>(this, "ComboBox_Campo1");
  auto* etichetta2 = CreaControllo<QLabel>(
      this, "Label2", QStringLiteral("Eventuale secondo campo rispetto a cui ordinare:"));
  ComboBox_Campo2 = CreaControllo<QComboBox>(this, "ComboBox_Campo2");
  CheckBox_Crescente =
      CreaControllo<QCheckBox>(this, "CheckBox_Crescente", QStringLiteral("Ordinamento crescente"));
  // The hint's "Ondina" is a slip for "Ordina".
  CheckBox_Crescente->setToolTip(
      QStringLiteral("Ordina con valore crescente dei campi l'archivio"));
  CheckBox_Maiuscole = CreaControllo<QCheckBox>(
      this, "CheckBox_Maiuscole", QStringLiteral("Maiuscole/minuscole (velocizza l'ordinamento)"));
  CheckBox_Maiuscole->setToolTip(
      QStringLiteral("Mette prima le lettere maiuscole e poi quelle minuscole dei campi da "
                     "ordinare velocizzando l'ordinamento"));
  ProgressBar1 = CreaControllo<QProgressBar>(this, "ProgressBar1");
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Ordina"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  platform::LayoutFinestra(
      this, {Label_Titolo, Label_Numero, etichetta1, ComboBox_Campo1, etichetta2, ComboBox_Campo2,
             CheckBox_Crescente, CheckBox_Maiuscole, ProgressBar1, platform::Elastico{},
             platform::RigaPulsanti({BitBtn3, BitBtn1, BitBtn2})});
  resize(460, 340);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormArOrdi::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("anagrafica\\ordina_archivio.html")); });

  // Without an archive the window still has its controls, but the lists stay empty and the sort
  // returns at once.
  if (archivio_ == nullptr) return;
  campi_ = OrdCampiVista(archivio_);
  QStringList voci;
  for (std::size_t n = 0; n < campi_.size(); ++n) {
    const int campo = campi_[n];
    // A field number out of range gets an empty name but keeps its entry; skipping it would shift
    // the later entries against campi_.
    const QString nome = IndiceValido(campo, std::min(archivio_->Arita, MaxCampiArchivio))
                             ? archivio_->DatiCampi[std::size_t(campo)].NomeCampo.trimmed()
                             : QString();
    voci << NumeroDueCifre(int(n) + 1) + QStringLiteral("  ") + nome;
  }
  ComboBox_Campo1->addItems(voci);
  ComboBox_Campo2->addItems(voci);
  // The stored sort fields preselected; a field not shown falls back to the first entry.
  auto voce = [this](int campo) {
    const auto i = std::find(campi_.begin(), campi_.end(), campo);
    return i == campi_.end() ? 0 : int(i - campi_.begin());
  };
  if (!campi_.empty()) {
    ComboBox_Campo1->setCurrentIndex(voce(archivio_->DAT.N1CAMPO_ORDINA));
    ComboBox_Campo2->setCurrentIndex(voce(archivio_->DAT.N2CAMPO_ORDINA));
  }
  CheckBox_Crescente->setChecked(archivio_->DAT.ORDINA_CRESCENTE_OK);
  // Unlike the direction, this choice is not taken from the stored options and starts switched off
  // each time.
  CheckBox_Maiuscole->setChecked(false);
  const QString titolo = TitoloArchivio(archivio_);
  Label_Titolo->setText(QStringLiteral("Ordina archivio ") + titolo);
  int numero = 0;
  // The elements are counted by walking the list.
  for (const ELEM* e = archivio_->PE; e != nullptr; e = e->Psucc) ++numero;
  Label_Numero->setText(titolo + QStringLiteral(" N. ") + QString::number(numero));
  ProgressBar1->hide();
  QString caption;
  PrefissoCaption(windowTitle(), caption);
  setWindowTitle(caption);
}

// With campi_ holding 4, 2 and 7, entry 2 gives field 7. An empty list has current index -1, which
// gives 0, as does any position outside campi_.
int TFormArOrdi::CampoDaVoce(int voce) const {
  return voce >= 0 && voce < int(campi_.size()) ? campi_[std::size_t(voce)] : 0;
}

void TFormArOrdi::BitBtn1Click() {
  // The choices of the window are not stored in the registry's options.
  OrdinaElementiArchivioCompleto(archivio_, CampoDaVoce(ComboBox_Campo1->currentIndex()),
                                 CampoDaVoce(ComboBox_Campo2->currentIndex()), true,
                                 CheckBox_Crescente->isChecked(), CheckBox_Maiuscole->isChecked(),
                                 ProgressBar1);
  // The window closes whatever the outcome, since the sort has already shown its own message of
  // success or refusal.
  accept();
}

// The checks run from the rights to the archive's existence, and the person is asked only when all
// of them pass. The question is just a reminder: whether other stations are connected is tested
// later, when the sort starts.
void OrdinaArchivio(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  if (!ControllaAccesso(ModuloAccessoArchivio(archivio->TipoArc7), true, true)) return;
  // Here true means stop, the opposite of the checks before and after it.
  if (ControllaSoloServer()) return;
  if (!ControllaArchivioEsiste(archivio->TipoArc7)) return;
  if (!ConfermaTradotto(QStringLiteral("Attenzione! In questa fase nessun altro utente deve "
                                       "essere collegato al programma. Continuo.")))
    return;
  TFormArOrdi finestra(archivio);
  platform::MostraModale(finestra);
}

}  // namespace qo
