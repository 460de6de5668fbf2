/*
 * Lists the letter models of one of four binders and runs the letter editor on the chosen one.
 * ApriLettereDocumenti checks access, loads the registry and takes a selection where asked, then
 * shows the window modally. In the window, CaricaListaModelli rebuilds the list and the preview
 * choice, and the buttons go through EseguiLettere to PreparaLettera, which fills the shared
 * DatiLetteraCorrente before the editor opens. The archive's current element PElemtr is moved
 * during a run over several elements and put back afterwards. The binder and search text live in
 * globals so that the next opening starts from them.
 */
#include "office/letters/letters_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/users/users.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "office/letters/letter_editor_window.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace qo {

// A binder index from 0 to 3, standing for the letters A to D.
int RaccoglitoreLettere = 0;
QString RicercaModelliLettere;

void AzzeraStatoLetterePrivato() {
  RaccoglitoreLettere = 0;
  RicercaModelliLettere.clear();
  LiberaEditorLettere();
}

namespace {

constexpr int NumRaccoglitori = 4;
QString NuovoModello() {
  return QStringLiteral("<< Nuovo Modello >>");
}

// Counting starts at the given element and follows Psucc, so selected elements before it are left
// out, just as the loop in EseguiLettere leaves them out. A null element gives 0.
int ContaSelezionatiDa(const ELEM* elemento) {
  int n = 0;
  for (; elemento; elemento = elemento->Psucc)
    if (elemento->ValidoSel) ++n;
  return n;
}

}  // namespace

TFormWriteDoc::TFormWriteDoc(RecArchivio* archivio, bool stampaOk, bool modelloMail, bool singolo,
                             QWidget* genitore)
    : FinestraModale(genitore, "FormWriteDoc", QStringLiteral("Lettere/Documenti")),
      archivio_(archivio),
      stampaOk_(stampaOk),
      singolo_(singolo),
      modelloMail_(modelloMail) {
  using platform::CreaControllo;
  RadioGroupRaccoglitore = new platform::GruppoRadio(
      this, "RadioGroupRaccoglitore", QStringLiteral("Raccoglitore"),
      {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}, 4);
  EditRicerca = CreaControllo<QLineEdit>(this, "EditRicerca");
  BitBtnCerca = CreaControllo<QPushButton>(this, "BitBtnCerca", QStringLiteral("Cerca"));
  GroupBoxModelli = CreaControllo<QGroupBox>(this, "GroupBoxModelli");
  ListBoxModelli = CreaControllo<QListWidget>(GroupBoxModelli, "ListBoxModelli");
  platform::LayoutFinestra(GroupBoxModelli, {ListBoxModelli});
  LabelData = CreaControllo<QLabel>(this, "LabelData", QStringLiteral("Data"));
  EditData = CreaControllo<QLineEdit>(this, "EditData");
  auto* labelProgressivo =
      CreaControllo<QLabel>(this, "LabelProgressivo", QStringLiteral("Progressivo"));
  SpinEditProgressivo = CreaControllo<QSpinBox>(this, "SpinEditProgressivo");
  SpinEditProgressivo->setRange(0, 99999999);
  RadioGroupAnteprima =
      new platform::GruppoRadio(this, "RadioGroupAnteprima", QStringLiteral("Anteprima di"));
  CheckBoxConferma =
      CreaControllo<QCheckBox>(this, "CheckBoxConferma", QStringLiteral("Chiedi conferma"));
  CheckBoxConferma->setChecked(true);
  BitBtnAnteprima =
      CreaControllo<QPushButton>(this, "BitBtnAnteprima", QStringLiteral("Anteprima di Stampa"));
  BitBtnModifica =
      CreaControllo<QPushButton>(this, "BitBtnModifica", QStringLiteral("Modifica Modello"));
  BitBtnEmail =
      CreaControllo<QPushButton>(this, "BitBtnEmail", QStringLiteral("Scegli testo x email"));
  BitBtnCancella =
      CreaControllo<QPushButton>(this, "BitBtnCancella", QStringLiteral("Cancella Modello"));
  BitBtnHelp = CreaControllo<QPushButton>(this, "BitBtnHelp", QStringLiteral("Help"));
  BitBtnChiudi = CreaControllo<QPushButton>(this, "BitBtnChiudi", QStringLiteral("Chiudi"));

  platform::LayoutFinestra(
      this,
      {RadioGroupRaccoglitore, platform::LayoutRiga({EditRicerca, BitBtnCerca}), GroupBoxModelli,
       platform::LayoutRiga({LabelData, EditData, labelProgressivo, SpinEditProgressivo}),
       RadioGroupAnteprima, CheckBoxConferma,
       platform::LayoutRiga({BitBtnAnteprima, BitBtnModifica, BitBtnEmail}),
       platform::RigaPulsanti({BitBtnCancella, BitBtnHelp, BitBtnChiudi})});

  BitBtnEmail->setVisible(modelloMail);
  BitBtnAnteprima->setVisible(stampaOk);
  LabelData->setVisible(stampaOk);
  EditData->setVisible(stampaOk);
  QString oggi;
  DataOggiTesto(oggi);
  EditData->setText(oggi);

  // Changing binder reloads the list at once, whereas typing a search text merely shows or hides
  // the search button; the reload then waits for Enter or that button.
  connect(RadioGroupRaccoglitore, &platform::GruppoRadio::Cliccato, this,
          [this](int) { CaricaListaModelli(); });
  connect(EditRicerca, &QLineEdit::textChanged, this,
          [this] { BitBtnCerca->setVisible(!EditRicerca->text().trimmed().isEmpty()); });
  connect(EditRicerca, &QLineEdit::returnPressed, this, &TFormWriteDoc::CaricaListaModelli);
  connect(BitBtnCerca, &QPushButton::clicked, this, &TFormWriteDoc::CaricaListaModelli);
  connect(ListBoxModelli, &QListWidget::currentRowChanged, this, &TFormWriteDoc::AggiornaPulsanti);
  connect(ListBoxModelli, &QListWidget::itemDoubleClicked, this, [this] {
    // Row 0 is the entry for a new model, which has nothing to preview.
    if (stampaOk_ && ListBoxModelli->currentRow() > 0) BitBtnAnteprimaClick();
  });
  connect(BitBtnAnteprima, &QPushButton::clicked, this, &TFormWriteDoc::BitBtnAnteprimaClick);
  connect(BitBtnModifica, &QPushButton::clicked, this, &TFormWriteDoc::BitBtnModificaClick);
  connect(BitBtnEmail, &QPushButton::clicked, this, &TFormWriteDoc::BitBtnEmailClick);
  connect(BitBtnCancella, &QPushButton::clicked, this, &TFormWriteDoc::BitBtnCancellaClick);
  connect(BitBtnHelp, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("anagrafica/lettere_documenti.html")); });
  connect(BitBtnChiudi, &QPushButton::clicked, this, &QDialog::reject);

  // The clamp keeps a remembered index outside the four binders from reaching the radio group.
  RadioGroupRaccoglitore->ImpostaItemIndex(std::clamp(RaccoglitoreLettere, 0, NumRaccoglitori - 1));
  EditRicerca->setText(RicercaModelliLettere);
  // Set explicitly because setText emits no textChanged when the remembered text is empty like the
  // fresh field, and the button would then stay visible.
  BitBtnCerca->setVisible(!RicercaModelliLettere.trimmed().isEmpty());
  MantieniGeometria();
  resize(620, 640);
  // Comes last because it reads the binder and the search text restored above.
  CaricaListaModelli();
}

void TFormWriteDoc::CaricaListaModelli() {
  // With no binder chosen the index is negative and binder A is used.
  const int raccoglitore = std::max(0, RadioGroupRaccoglitore->ItemIndex());
  // The letter is computed from the index: binder 2 gives 'A' + 2, which is 'C'.
  GroupBoxModelli->setTitle(QStringLiteral(" Modelli raccoglitore ") + QChar(u'A' + raccoglitore) +
                            u' ');
  modelli_ = ListaModelli(CartellaArchivi(),
                          ImpostaRaccoglitore(raccoglitore, ArchivioArticoliLettere(archivio_)),
                          EditRicerca->text());
  ListBoxModelli->clear();
  // The new-model entry takes row 0, so modelli_[i] is shown at row i + 1. PercorsoModello undoes
  // this shift, and a change to the order here must be made there too.
  ListBoxModelli->addItem(NuovoModello());
  for (const ModelloLettera& m : modelli_) ListBoxModelli->addItem(m.nome);
  ListBoxModelli->setCurrentRow(0);

  const ELEM* corrente = archivio_ ? archivio_->PElemtr : nullptr;
  const int selezionati = ContaSelezionatiDa(corrente);
  // The choice between one and several letters is offered when printing is allowed, the caller did
  // not ask for a single element, and at least two selected elements lie from the current one
  // onward.
  const bool anteprima = stampaOk_ && !singolo_ && selezionati > 1;
  // Kept as a member so that EseguiLettere follows the same decision the radio group was built
  // from.
  anteprima_ = anteprima;
  RadioGroupAnteprima->setVisible(anteprima);
  if (anteprima) {
    RadioGroupAnteprima->ImpostaVoci(
        {QStringLiteral("un solo ") + NomeElementoArchivio(archivio_),
         InteroInTesto(selezionati) + u' ' + NomeElementiArchivio(archivio_)});
    // Item 0 means one letter and item 1 the whole selection, which is the default here.
    // EseguiLettere tests for index 0, so the order of the two items matters.
    RadioGroupAnteprima->ImpostaItemIndex(1);
  } else {
    // A single blank item keeps index 0 valid while the group is hidden.
    RadioGroupAnteprima->ImpostaVoci({QString()});
    RadioGroupAnteprima->ImpostaItemIndex(0);
  }
  AggiornaPulsanti();
}

void TFormWriteDoc::AggiornaPulsanti() {
  const bool nuovo = ListBoxModelli->currentRow() <= 0;
  BitBtnAnteprima->setEnabled(!nuovo);
  BitBtnEmail->setEnabled(!nuovo);
  BitBtnCancella->setEnabled(!nuovo);
  BitBtnModifica->setText(nuovo ? QStringLiteral("Nuovo Modello")
                                : QStringLiteral("Modifica Modello"));
}

QString TFormWriteDoc::PercorsoModello() const {
  const int riga = ListBoxModelli->currentRow();
  // Row 0 and no selection both give an empty path, which PreparaLettera takes as a new model. Row
  // 3 gives modelli_[2].
  if (riga <= 0 || riga > static_cast<int>(modelli_.size())) return QString();
  return QDir(CartellaArchivi()).filePath(modelli_[static_cast<std::size_t>(riga - 1)].file);
}

bool TFormWriteDoc::PreparaLettera(ELEM* elemento, bool modifica, bool testoMail, bool successivo) {
  // The shared record must be filled before the editor opens, since its e-mail address is handed
  // over in the call below.
  DatiLetteraCorrente = PreparaDatiLettera(archivio_, elemento, EditData->text().trimmed(),
                                           SpinEditProgressivo->value());
  const QString modello = PercorsoModello();
  // Mode 2 is the choice of a text for an e-mail, mode 1 an ordinary run in a window opened for
  // mail models, and mode 0 everything else.
  const int modoMail = testoMail ? 2 : (modelloMail_ ? 1 : 0);
  const bool continua =
      ApriEditorLettera(modello, DatiLetteraCorrente.email, !ArchivioArticoliLettere(archivio_),
                        modoMail, false, successivo, modifica, modello.isEmpty());
  // The number is read back from the shared record after the editor returns, so that the next
  // letter of a run starts from it.
  SpinEditProgressivo->setValue(DatiLetteraCorrente.progressivo);
  return continua;
}

void TFormWriteDoc::EseguiLettere(bool modifica, bool testoMail) {
  ELEM* corrente = archivio_ ? archivio_->PElemtr : nullptr;
  // Editing concerns the model and not the recipients, so it runs once even when several elements
  // are selected. Here the current element may be null; it is passed on as it is.
  if (modifica || !anteprima_ || RadioGroupAnteprima->ItemIndex() == 0) {
    PreparaLettera(corrente, modifica, testoMail, false);
    return;
  }
  for (ELEM* e = corrente; e; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    // The archive's current element follows the loop, so code that reads PElemtr while a letter is
    // prepared sees the same element as the one passed in.
    archivio_->PElemtr = e;
    // A false result ends the whole run, and the remaining selected elements get no letter.
    if (!PreparaLettera(e, false, testoMail, true)) break;
  }
  // Reached after a break as well, so the list is left on the element it started from.
  archivio_->PElemtr = corrente;
}

void TFormWriteDoc::BitBtnAnteprimaClick() {
  if (ListBoxModelli->currentRow() <= 0) return;
  EseguiLettere(false, false);
}

void TFormWriteDoc::BitBtnModificaClick() {
  EseguiLettere(true, false);
  // The row must be read before the reload, which moves the selection to row 0.
  const int riga = ListBoxModelli->currentRow();
  CaricaListaModelli();
  // The list may have become shorter: row 5 in a list that now has 4 entries becomes row 3.
  ListBoxModelli->setCurrentRow(std::min(riga, ListBoxModelli->count() - 1));
}

void TFormWriteDoc::BitBtnEmailClick() {
  if (ListBoxModelli->currentRow() <= 0) return;
  EseguiLettere(false, true);
  // The caller learns through this flag that a text was chosen. ApriLettereDocumenti clears it on
  // entry, so a value left from an earlier opening does not count.
  TestoSceltoPerEmail = true;
  accept();
}

void TFormWriteDoc::BitBtnCancellaClick() {
  const QString percorso = PercorsoModello();
  // The path is empty for the new-model entry, so that row cannot lead to a deletion.
  if (percorso.isEmpty()) return;
  const QString nome = ListBoxModelli->currentItem()->text();
  if (CheckBoxConferma->isChecked() &&
      !Conferma(QStringLiteral("Confermi cancellazione del modello: ") + nome))
    return;
  // A file that has already disappeared counts as deleted; the error is shown when the file is
  // still there after the attempt.
  if (!QFile::remove(percorso) && QFile::exists(percorso))
    MostraErrore(QStringLiteral("Impossibile cancellare il modello ") + nome);
  CaricaListaModelli();
}

void ApriLettereDocumenti(RecArchivio* archivio, bool stampaOk, bool selezionaPrima,
                          bool controllaArchivio, bool modelloMail, bool singolo) {
  TestoSceltoPerEmail = false;
  if (!archivio) {
    ErroreTradotto(QStringLiteral("Archivio inesistente"));
    return;
  }
  // The current element is given back whatever happens in the window.
  struct RipristinaCorrente {
    RecArchivio* a;
    ELEM* e;
    std::uint64_t generazione;
    ~RipristinaCorrente() {
      // The pointer is written back when the element generation is still the one it was taken
      // under. If the generation has changed, the saved pointer may belong to elements that no
      // longer exist, and PElemtr is left alone.
      if (GenerazioneElementi() == generazione) a->PElemtr = e;
    }
  } ripristina{archivio, archivio->PElemtr, GenerazioneElementi()};

  // The guard above is already armed, so this return and the later ones also pass through its
  // destructor.
  if (!ControllaAccesso(ModuloAccessoArchivio(archivio->TipoArc7), false, true)) return;
  // The standard registry of the kind is loaded (or reloaded) when asked; another archive is
  // the caller's and already open.
  const Tarchivio tipo = archivio->TipoArc7;
  const bool standard =
      tipo == AArticoli78 || tipo == AClienti7 || tipo == AFornitori7 || tipo == APersonale78;
  // Comparing the pointer with the standard archive matters because another archive can have the
  // same kind and must not be reloaded here.
  if (controllaArchivio && standard && archivio == ArchivioStandard(tipo)) {
    if (!ControllaArchivioEsiste(archivio->TipoArc7)) return;
    // Loading may have replaced the elements, so the guard is armed again with the current element
    // and generation found afterwards.
    ripristina.e = archivio->PElemtr;
    ripristina.generazione = GenerazioneElementi();
  }
  // The selection step belongs to printing; giving it up closes the whole operation before the
  // window is built.
  if (selezionaPrima && stampaOk) {
    if (!RicercaElementi(archivio, NomeElementiArchivio(archivio) + QStringLiteral(" da stampare"),
                         false, false, false, false, false, false))
      return;
  }
  TFormWriteDoc finestra(archivio, stampaOk, modelloMail, singolo);
  platform::MostraModale(finestra);
  // Remembered however the window was closed, with a missing choice stored as binder A.
  RaccoglitoreLettere = std::max(0, finestra.RadioGroupRaccoglitore->ItemIndex());
  RicercaModelliLettere = finestra.EditRicerca->text();
}

}  // namespace qo
