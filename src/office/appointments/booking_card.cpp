/*
 * Fills, shows and reads back the card of one booked slot. ApriSchedaPrenotazione loads the slot's
 * text into the form, runs it modally and composes a new text only when the card was saved. The
 * loading, pasting, cancelling and customer steps change codice_, cliente_ or the edit fields,
 * then end in AggiornaSchedaPrenotazione, which asks RegoleSchedaPrenotazione what each control
 * may do. The customer comes from the shared archive ArchivioClienti, whose PElemtr carries the
 * result of a lookup or search. AppuntiPren outlives the form, so a booking copied or cut in one
 * card can be pasted in another.
 */
#include "office/appointments/booking_card.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/types/document_type_codes.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "office/appointments/appointment_data.h"
#include "office/appointments/installed_services.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/table_window.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qo {

// Starts with codice 0, which keeps "Incolla" hidden until a booking with a customer code has been
// copied.
AppuntiPrenotazione AppuntiPren;

namespace {

// The registry's element name between double quotation marks.
QString PrnVirgolette(const QString& nome) {
  return QLatin1Char('"') + nome + QLatin1Char('"');
}

}  // namespace

// An empty result is what marks the slot as free, so notes or document data alone do not make a
// booking. With no customer and the reference "visita" the text is "-1|visita||||": the code, the
// reference and three empty fields. The -1 is below 1, so reading it back starts no customer
// lookup.
QString ComponiPrenotazione(const ELEM* cliente, const QString& riferimento, const QString& note,
                            const QString& numDoc, const QString& dataDoc) {
  if (cliente == nullptr && riferimento.trimmed().isEmpty()) return QString();
  RecordPrenotazione rec;
  rec.codice = cliente != nullptr ? cliente->CodiceInt : -1;
  rec.riferimento = riferimento;
  rec.note = note;
  rec.numDoc = numDoc;
  rec.dataDoc = dataDoc;
  return ComponiRecordPrenotazione(rec);
}

// Fields "Verdi", "Anna" and "Roma" give "Verdi Anna / Roma". The slash is there even when the
// three fields are blank, so the text of a linked customer is never blank;
// AggiornaSchedaPrenotazione relies on that to choose between "Ricerca" and "Cambio".
QString TestoClientePren(const ELEM* cliente) {
  if (cliente == nullptr || ArchivioClienti == nullptr) return QString();
  REC_254 testo;
  TestoChiaveElemento(cliente, testo);
  return LeggiCampoNum(ArchivioClienti, testo, 1).trimmed() + QLatin1Char(' ') +
         LeggiCampoNum(ArchivioClienti, testo, 2).trimmed() + QStringLiteral(" / ") +
         LeggiCampoNum(ArchivioClienti, testo, 4).trimmed();
}

// Takes the code from a booking text directly: the -1 of a booking without customer stops at the
// first test and never reaches the list.
ELEM* ClienteDaCodicePren(int codice) {
  if (codice < 1 || ArchivioClienti == nullptr) return nullptr;
  return CercaElementoCodice(ArchivioClienti->PE, codice);
}

// Kept free of the form, so the rules depend on the arguments alone. Example: editing off, a
// customer linked and document number "15" show the customer, "Copia" and the document fields,
// hide "Salva" and "Crea Fattura", and make the reference and notes read-only.
ControlliSchedaPren RegoleSchedaPrenotazione(bool mod, bool cliente, bool cancellata,
                                             const QString& riferimento, const QString& numDoc,
                                             int codiceAppunti) {
  ControlliSchedaPren c;
  const bool rif = !riferimento.trimmed().isEmpty();
  const bool num = !numDoc.trimmed().isEmpty();
  // A cancelled card has neither customer nor reference, yet it must be possible to save it: that
  // is how the emptied slot gets written back.
  c.salvaAbilitato = cliente || cancellata || rif;
  c.salvaVisibile = mod;
  c.clienteVisibile = cliente;
  c.inserisciVisibile = !cliente && mod;
  c.modificaVisibile = mod;
  c.copiaVisibile = cliente || rif;
  // Uses copiaVisibile, so it must be set after it: there is something to cancel or cut exactly
  // when there is something to copy.
  c.cancellaVisibile = mod && c.copiaVisibile;
  // With a customer and no document number an invoice can be started even while editing is off;
  // once a number is there, editing must be switched on first.
  c.creaFatturaVisibile = cliente && (mod || !num);
  // Decided by the copied customer code alone: a copied booking that has just a reference leaves
  // "Incolla" hidden.
  c.incollaVisibile = mod && codiceAppunti > 0;
  c.documentoVisibile = cliente && num;
  // Comes last because it joins two earlier results: the box stays visible around "Crea Fattura"
  // alone when there is no number to show yet.
  c.gruppoDocumentoVisibile = c.documentoVisibile || c.creaFatturaVisibile;
  c.soloLettura = !mod;
  return c;
}

TFormScPren::TFormScPren(QWidget* genitore)
    : FinestraModale(genitore, "FormScPren", QStringLiteral("Prenotazione")) {
  using platform::CreaControllo;
  // Read once and kept, because the captions built here and those AggiornaSchedaPrenotazione
  // rewrites later must use the same element name.
  nomeEl_ = NomeElementoClienti();
  const QString el = PrnVirgolette(nomeEl_);

  Panel2 = CreaControllo<QLabel>(this, "Panel2");
  Panel2->setAlignment(Qt::AlignCenter);
  Panel2->setFrameShape(QFrame::Panel);
  Panel2->setMinimumHeight(28);

  GroupBox1 = CreaControllo<QGroupBox>(
      this, "GroupBox1", QLatin1Char(' ') + el + QStringLiteral(" registrato in Anagrafica "));
  Edit1_Cli = CreaControllo<QLineEdit>(GroupBox1, "Edit1_Cli");
  Edit1_Cli->setReadOnly(true);
  BitBtn_RicCli = CreaControllo<QPushButton>(GroupBox1, "BitBtn_RicCli");
  BitBtn_InsCli = CreaControllo<QPushButton>(GroupBox1, "BitBtn_InsCli",
                                             QStringLiteral("Inserisci Nuovo ") + el);
  BitBtn_InsCli->setToolTip(QStringLiteral("Consente l’inserimento di un nuovo ") + el +
                            QStringLiteral(" nell’anagrafica e per questa prenotazione"));
  BitBtn_VsCli = CreaControllo<QPushButton>(GroupBox1, "BitBtn_VsCli",
                                            QStringLiteral("Vis. Anagrafica  ") + nomeEl_);
  BitBtn_VsCli->setToolTip(QStringLiteral("Visualizza i dati dell’anagrafica ") + el +
                           QStringLiteral(" associato a questa prenotazione"));
  platform::LayoutFinestra(
      GroupBox1, {Edit1_Cli, platform::LayoutRiga({BitBtn_RicCli, BitBtn_InsCli, BitBtn_VsCli,
                                                   platform::Elastico{}})});

  GroupBox2 = CreaControllo<QGroupBox>(this, "GroupBox2", QStringLiteral(" Riferimenti "));
  Edit2_Rif = CreaControllo<QLineEdit>(GroupBox2, "Edit2_Rif");
  BitBtn_InsDef = CreaControllo<QPushButton>(GroupBox2, "BitBtn_InsDef", QStringLiteral("..."));
  platform::LayoutFinestra(GroupBox2, {platform::LayoutRiga({Edit2_Rif, BitBtn_InsDef})});

  GroupBox3 = CreaControllo<QGroupBox>(this, "GroupBox3", QStringLiteral(" Annotazioni "));
  Edit3_Note = CreaControllo<QLineEdit>(GroupBox3, "Edit3_Note");
  SpeedButton1 = CreaControllo<QPushButton>(GroupBox3, "SpeedButton1", QStringLiteral("..."));
  platform::LayoutFinestra(GroupBox3, {platform::LayoutRiga({Edit3_Note, SpeedButton1})});

  GroupBox5_Fatt = CreaControllo<QGroupBox>(this, "GroupBox5_Fatt", QStringLiteral(" Documento "));
  Label_NumFat = CreaControllo<QLabel>(GroupBox5_Fatt, "Label_NumFat", QStringLiteral("N.Doc."));
  Ed_NumFat = CreaControllo<QLineEdit>(GroupBox5_Fatt, "Ed_NumFat");
  Label_DataFat =
      CreaControllo<QLabel>(GroupBox5_Fatt, "Label_DataFat", QStringLiteral("Data Doc."));
  Ed_DataFat = CreaControllo<QLineEdit>(GroupBox5_Fatt, "Ed_DataFat");
  BitBtn_CreaFat =
      CreaControllo<QPushButton>(GroupBox5_Fatt, "BitBtn_CreaFat", QStringLiteral("Crea Fattura"));
  platform::LayoutFinestra(
      GroupBox5_Fatt,
      {platform::LayoutRiga({Label_NumFat, Ed_NumFat, Label_DataFat, Ed_DataFat, BitBtn_CreaFat})});

  CheckBox_Mod = CreaControllo<QCheckBox>(this, "CheckBox_Mod",
                                          QStringLiteral("Consenti la Modifica dei dati"));
  BitBtn_Cp = CreaControllo<QPushButton>(this, "BitBtn_Cp", QStringLiteral("Copia"));
  BitBtn_Inc = CreaControllo<QPushButton>(this, "BitBtn_Inc", QStringLiteral("Incolla"));
  BitBtn_Cut = CreaControllo<QPushButton>(this, "BitBtn_Cut", QStringLiteral("Taglia"));
  BitBtn_Canc = CreaControllo<QPushButton>(this, "BitBtn_Canc", QStringLiteral("Cancella"));
  BitBtn1_Salva = CreaControllo<QPushButton>(this, "BitBtn1_Salva", QStringLiteral("Salva"));
  BitBtn_Annulla = CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("Annulla"));

  platform::LayoutFinestra(
      this, {Panel2, GroupBox1, GroupBox2, GroupBox3, GroupBox5_Fatt,
             platform::LayoutRiga({CheckBox_Mod, platform::Elastico{}, BitBtn_Cp, BitBtn_Inc,
                                   BitBtn_Cut, BitBtn_Canc}),
             platform::RigaPulsanti({BitBtn1_Salva, BitBtn_Annulla})});
  resize(620, 380);
  MantieniGeometria();

  connect(BitBtn_RicCli, &QPushButton::clicked, this, &TFormScPren::BitBtn_RicCliClick);
  connect(BitBtn_InsCli, &QPushButton::clicked, this, &TFormScPren::InserisciClientePren);
  connect(BitBtn_VsCli, &QPushButton::clicked, this, &TFormScPren::BitBtn_VsCliClick);
  connect(BitBtn_InsDef, &QPushButton::clicked, this, &TFormScPren::BitBtn_InsDefClick);
  // Puts the caption of the slot, shown in the top panel, into the notes; it replaces what was
  // typed there.
  connect(SpeedButton1, &QPushButton::clicked, this,
          [this] { Edit3_Note->setText(Panel2->text()); });
  connect(BitBtn_Cp, &QPushButton::clicked, this, &TFormScPren::CopiaPrenotazione);
  connect(BitBtn_Inc, &QPushButton::clicked, this, &TFormScPren::IncollaPrenotazione);
  connect(BitBtn_Canc, &QPushButton::clicked, this, &TFormScPren::BitBtn_CancClick);
  connect(BitBtn_Cut, &QPushButton::clicked, this, &TFormScPren::BitBtn_CutClick);
  connect(BitBtn_CreaFat, &QPushButton::clicked, this, &TFormScPren::BitBtn_CreaFatClick);
  connect(BitBtn1_Salva, &QPushButton::clicked, this, &TFormScPren::BitBtn1_SalvaClick);
  // Rejecting leaves salvata_ false, so ApriSchedaPrenotazione does not touch the slot's text,
  // even after a cancellation or a cut in the card.
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  // The rules read the check box, the reference and the document number, so a change in any of the
  // three refreshes the controls. The notes and the document date play no part in the rules and
  // are not connected.
  connect(CheckBox_Mod, &QCheckBox::toggled, this, &TFormScPren::AggiornaSchedaPrenotazione);
  connect(Edit2_Rif, &QLineEdit::textChanged, this, &TFormScPren::AggiornaSchedaPrenotazione);
  connect(Ed_NumFat, &QLineEdit::textChanged, this, &TFormScPren::AggiornaSchedaPrenotazione);
}

// The order matters: the code and fields first, then the customer found from the code, then the
// display that depends on both.
void TFormScPren::LeggiPrenotazione(const QString& testo) {
  const RecordPrenotazione rec = LeggiRecordPrenotazione(testo);
  codice_ = rec.codice;
  {
    // These two fields refresh the controls on every text change. Unblocked, they would do so
    // halfway through the load, with cliente_ still that of the former contents.
    const QSignalBlocker b1(Edit2_Rif), b2(Ed_NumFat);
    Edit2_Rif->setText(rec.riferimento);
    Edit3_Note->setText(rec.note);
    Ed_NumFat->setText(rec.numDoc);
    Ed_DataFat->setText(rec.dataDoc);
  }
  PosizionaClientePren();
  MostraClientePren();
}

// Clears the former customer first, so a code below 1 or a closed archive leaves the card without
// one instead of keeping the old link.
void TFormScPren::PosizionaClientePren() {
  cliente_ = nullptr;
  if (codice_ < 1 || ArchivioClienti == nullptr) return;
  // The store's lookup of a document's party, by code and, when the code is missing, with the
  // search it offers; the booking stands for a new sales invoice with no party name.
  Documento doc;
  doc.Tipo = TipoDocFattura;
  CercaAnagraficaDoc(doc, ArchivioClienti, codice_, true);
  // The lookup leaves its result in the archive's current element; it is read straight away,
  // before another search can move it.
  cliente_ = ArchivioClienti->PElemtr;
}

// The text must be set before the refresh, which reads Edit1_Cli to word the search button. Call
// this after each change of cliente_.
void TFormScPren::MostraClientePren() {
  Edit1_Cli->setText(TestoClientePren(cliente_));
  AggiornaSchedaPrenotazione();
}

void TFormScPren::AggiornaSchedaPrenotazione() {
  // The controls follow from the present state alone, with nothing remembered from the refresh
  // before, so calling this again is harmless.
  const ControlliSchedaPren c =
      RegoleSchedaPrenotazione(CheckBox_Mod->isChecked(), cliente_ != nullptr, cancellata_,
                               Edit2_Rif->text(), Ed_NumFat->text(), AppuntiPren.codice);
  BitBtn1_Salva->setEnabled(c.salvaAbilitato);
  BitBtn1_Salva->setVisible(c.salvaVisibile);
  Edit1_Cli->setVisible(c.clienteVisibile);
  BitBtn_VsCli->setVisible(c.clienteVisibile);
  BitBtn_InsCli->setVisible(c.inserisciVisibile);
  BitBtn_RicCli->setVisible(c.modificaVisibile);
  BitBtn_InsDef->setVisible(c.modificaVisibile);
  SpeedButton1->setVisible(c.modificaVisibile);
  BitBtn_Cp->setVisible(c.copiaVisibile);
  BitBtn_Canc->setVisible(c.cancellaVisibile);
  BitBtn_Cut->setVisible(c.cancellaVisibile);
  BitBtn_CreaFat->setVisible(c.creaFatturaVisibile);
  BitBtn_Inc->setVisible(c.incollaVisibile);
  Label_NumFat->setVisible(c.documentoVisibile);
  Ed_NumFat->setVisible(c.documentoVisibile);
  Label_DataFat->setVisible(c.documentoVisibile);
  Ed_DataFat->setVisible(c.documentoVisibile);
  GroupBox5_Fatt->setVisible(c.gruppoDocumentoVisibile);
  Edit2_Rif->setReadOnly(c.soloLettura);
  Edit3_Note->setReadOnly(c.soloLettura);
  const QString el = PrnVirgolette(nomeEl_);
  if (Edit1_Cli->text().trimmed().isEmpty()) {
    BitBtn_RicCli->setText(QStringLiteral("Ricerca ") + nomeEl_);
    BitBtn_RicCli->setToolTip(
        QStringLiteral("Consente la ricerca del ") + el +
        QStringLiteral(" dall’anagrafica e lo associa a questa prenotazione"));
  } else {
    BitBtn_RicCli->setText(QStringLiteral("Cambio ") + nomeEl_);
    BitBtn_RicCli->setToolTip(
        QStringLiteral("Consente il cambio del ") + el +
        QStringLiteral(" associato a questa prenotazione ricercandolo nell’anagrafica"));
  }
}

// Reads the form as it stands, so it has to run while the card still exists. After a cancellation
// with no new customer or reference the result is empty and the slot becomes free.
QString TFormScPren::ComponiPrenotazioneScheda() {
  AggiornaSchedaPrenotazione();
  return ComponiPrenotazione(cliente_, Edit2_Rif->text(), Edit3_Note->text(), Ed_NumFat->text(),
                             Ed_DataFat->text());
}

// The closing refresh is needed because AppuntiPren.codice has just changed and decides whether
// "Incolla" shows.
void TFormScPren::CopiaPrenotazione() {
  AppuntiPren.codice = codice_;
  AppuntiPren.riferimento = Edit2_Rif->text();
  AppuntiPren.note = Edit3_Note->text();
  AppuntiPren.numDoc = Ed_NumFat->text();
  AppuntiPren.dataDoc = Ed_DataFat->text();
  AggiornaSchedaPrenotazione();
}

// Takes the same steps as LeggiPrenotazione, with the clipboard as source: the fields are
// replaced, not merged, and the customer is looked up again from the code. The clipboard keeps its
// contents, so the same booking can be pasted into several slots.
void TFormScPren::IncollaPrenotazione() {
  codice_ = AppuntiPren.codice;
  {
    const QSignalBlocker b1(Edit2_Rif), b2(Ed_NumFat);
    Edit2_Rif->setText(AppuntiPren.riferimento);
    Edit3_Note->setText(AppuntiPren.note);
    Ed_NumFat->setText(AppuntiPren.numDoc);
    Ed_DataFat->setText(AppuntiPren.dataDoc);
  }
  PosizionaClientePren();
  MostraClientePren();
}

// Empties the card only; the slot changes when the person then saves.
void TFormScPren::CancellaPrenotazione() {
  // Set before the refresh in MostraClientePren, which would otherwise find nothing to save and
  // disable "Salva". It stays true for as long as the card is open.
  cancellata_ = true;
  codice_ = 0;
  cliente_ = nullptr;
  {
    const QSignalBlocker b1(Edit2_Rif), b2(Ed_NumFat);
    Edit2_Rif->clear();
    Edit3_Note->clear();
    Ed_NumFat->clear();
    Ed_DataFat->clear();
  }
  MostraClientePren();
}

void TFormScPren::BitBtn_RicCliClick() {
  if (ArchivioClienti == nullptr) return;
  // Both tests are needed: the search must have been confirmed and must have left a current
  // element, otherwise the customer already linked stays.
  if (RicercaElementi(ArchivioClienti, QStringLiteral("Cliente"), true, false, false, false, false,
                      false) &&
      ArchivioClienti->PElemtr != nullptr) {
    cliente_ = ArchivioClienti->PElemtr;
    MostraClientePren();
  }
}

// Finds out whether a customer was added by comparing the last element of the list before and
// after the insertion window. This relies on new elements being appended at the end of the list.
void TFormScPren::InserisciClientePren() {
  if (ArchivioClienti == nullptr) return;
  // Walks the Psucc links to the end; an empty list gives null, so the first customer ever
  // inserted is recognized too.
  auto ultimo = [] {
    ELEM* e = ArchivioClienti->PE;
    while (e != nullptr && e->Psucc != nullptr) e = e->Psucc;
    return e;
  };
  ELEM* prima = ultimo();
  InserisciAnagrafica(ArchivioClienti, false, false, nullptr, false, false);
  ELEM* dopo = ultimo();
  // The same last element means nothing was added, for example after the window was cancelled; the
  // card then stays as it was.
  if (dopo == nullptr || dopo == prima) return;
  // All marks are cleared first, then the new element is marked, so it ends up as the one selected
  // element.
  ImpostaSelezioneTutti(ArchivioClienti->PE, false);
  ArchivioClienti->PElemtr = dopo;
  dopo->ValidoSel = true;
  cliente_ = dopo;
  MostraClientePren();
}

void TFormScPren::BitBtn_VsCliClick() {
  if (cliente_ == nullptr) return;
  // The record may have been edited, so the customer's text is built again from the archive.
  if (GestioneElemento(ArchivioClienti, cliente_, 0, 0, false)) MostraClientePren();
}

void TFormScPren::BitBtn_InsDefClick() {
  QString scelta;
  ScegliDaTabella(GroupBox2->title(), QStringLiteral("Descrizione"), TabellaRiferimentiPren, scelta,
                  -1, true, true, false, Edit2_Rif->text());
  // Without a confirmed choice the reference typed so far is kept. Setting the text also refreshes
  // the controls through textChanged.
  if (TabellaConfermata) Edit2_Rif->setText(scelta);
}

void TFormScPren::BitBtn_CancClick() {
  if (ConfermaTradotto(QStringLiteral("Confermi la cancellazione della prenotazione")))
    CancellaPrenotazione();
}

// The copy must come first, since the cancellation empties the very fields it reads. No
// confirmation is asked here, unlike "Cancella": the contents remain in the clipboard.
void TFormScPren::BitBtn_CutClick() {
  CopiaPrenotazione();
  CancellaPrenotazione();
}

void TFormScPren::CreaFatturaPrenotazione() {
  if (cliente_ == nullptr) return;
  QString numero, data;
  // A sales invoice from the header step (1), its party the booking's customer.
  ServiziPrenotazioni().NuovoDocumentoCliente(TipoDocFattura, 1, cliente_, numero, data);
  // An empty number means that no document was saved, so the number and date already on the card
  // are kept.
  if (!numero.isEmpty()) {
    Ed_NumFat->setText(numero);
    Ed_DataFat->setText(data);
  }
}

// "Crea Fattura" can be pressed with editing off, when "Salva" is hidden. Editing is switched on
// so that the new number can be saved into the booking.
void TFormScPren::BitBtn_CreaFatClick() {
  CreaFatturaPrenotazione();
  CheckBox_Mod->setChecked(true);
  // Needed when the box was already checked, because toggled is then not emitted.
  AggiornaSchedaPrenotazione();
}

void TFormScPren::BitBtn1_SalvaClick() {
  // Enter on a disabled "Salva" must not save a card that has nothing to save.
  if (!BitBtn1_Salva->isEnabled() || BitBtn1_Salva->isHidden()) return;
  // Set only on this path: ApriSchedaPrenotazione reads it after the window closes to tell saving
  // from leaving.
  salvata_ = true;
  accept();
}

bool ApriSchedaPrenotazione(const QString& caption, QString& prenotazione) {
  TFormScPren f;
  f.LeggiPrenotazione(prenotazione);
  f.Panel2->setText(caption);
  {
    const QSignalBlocker b(f.CheckBox_Mod);
    // A booking with a linked customer opens for reading; a free slot, or one with just a
    // reference, opens ready for editing. The signal is blocked because the refresh follows in any
    // case.
    f.CheckBox_Mod->setChecked(f.Cliente() == nullptr);
  }
  f.AggiornaSchedaPrenotazione();
  platform::MostraModale(f);
  // Composed here because the form is a local object and its fields are gone after the return.
  if (f.Salvata()) prenotazione = f.ComponiPrenotazioneScheda();
  return f.Salvata();
}

}  // namespace qo
