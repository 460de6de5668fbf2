/*
 * Registers a movement of one customer or supplier in the cash journal, in the statement of
 * account, or in both. RegistraMovimentoCliFor has the party chosen, shows TFormPagDoc, copies its
 * fields into a MovimentoCliFor and, after confirmation, hands that to PostaMovimentoCliFor, so
 * posting never touches the window. Amounts stay text until posting converts them. The accounts,
 * codes and options last used live in globals chosen by party kind, from which the window fills
 * itself.
 */
#include "receivables/party_movement_window.h"

#include "receivables/due_date_register.h"
#include "receivables/payment_types.h"
#include "receivables/statements.h"
#include "receivables/statements_posting.h"

#include "cashjournal/active_account.h"
#include "cashjournal/posting.h"
#include "cashjournal/registration_numbers.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/globals.h"
#include "foundation/registration_notes.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace qo {

namespace {

using platform::CreaControllo;

// Empty text is 0 without a message; text that cannot be converted shows an error and is 0 as
// well. A caller that must keep an empty field empty tests TestoVuoto first, as Edit2Exit does.
double LeggiImportoMovimento(const QString& testo) {
  if (TestoVuoto(testo)) return 0.0;
  bool errore = false;
  const double v = ConvertiRealeFlag(testo.trimmed(), CodFormatoImporti, errore);
  if (errore) {
    MostraErrore(QStringLiteral("Valore numerico errato (") + testo + u')');
    return 0.0;
  }
  return v;
}

// Account 0 stands for an entry from which no whole number can be read.
int NumeroConto(const QString& voce) {
  bool ok = false;
  const int n = NumeroDaVoceConto(voce).toInt(&ok);
  return ok ? n : 0;
}

// The remembered values of the kind (shared with the collection window).
int& ContoRicordato(bool cliente, int n) {
  // The global itself is returned, so the same call reads it in CaricaConti and writes it in
  // RegistraMovimentoCliFor. Any n other than 1 means the second account.
  if (cliente) return n == 1 ? IncassoConto1 : IncassoConto2;
  return n == 1 ? PagamentoConto1 : PagamentoConto2;
}
QString& CodiceRicordato(bool cliente, int n) {
  if (cliente) return n == 1 ? IncassoCodice1 : IncassoCodice2;
  return n == 1 ? PagamentoCodice1 : PagamentoCodice2;
}
bool& PrimaNotaRicordata(bool cliente) {
  return cliente ? IncassoAggiornaPnotaOk : PagamentoAggiornaPnotaOk;
}
bool& SecondoContoRicordato(bool cliente) {
  return cliente ? IncassoConto2Ok : PagamentoConto2Ok;
}
// This window's own: the last type applied and "come prima nota".
QString& TipoRicordato(bool cliente) {
  return cliente ? PagamentoDescrizione2 : PagamentoDescrizione3;
}
bool& ComePrimaNotaRicordato(bool cliente) {
  return cliente ? PagDocComePnotaOk : PagDocComePnota2Ok;
}

}  // namespace

QString RigaParteMovimento(const MovimentoCliFor& m) {
  return (m.cliente ? QStringLiteral("Cliente: ") : QStringLiteral("Fornitore: ")) + m.nome;
}

// With description "Acconto" and customer "Alfa", reference "7" gives "F. 07(Acconto) Cliente:
// Alfa", reference "12" gives "F. 12(Acconto) Cliente: Alfa", and a blank reference gives "Acconto
// Cliente: Alfa". The zero is added only to a single digit from 1 to 9.
QString DescrizionePrimaNotaMovimento(const MovimentoCliFor& m) {
  QString testo;
  const QString rif = m.riferimento.trimmed();
  if (!rif.isEmpty()) {
    const bool cifra = rif.size() == 1 && rif.at(0) >= u'1' && rif.at(0) <= u'9';
    testo = QStringLiteral("F. ") + (cifra ? QStringLiteral("0") : QString()) + rif +
            QStringLiteral("(") + m.descrizione + QStringLiteral(")");
  } else {
    testo = m.descrizione;
  }
  return testo + u' ' + RigaParteMovimento(m);
}

// Only a code starting with E, in either case and after leading blanks, means credit. An empty
// code counts as debit, so RegolaComePrimaNota checks for one before asking.
bool InDareDaCodice(const QString& codice) {
  return !codice.trimmed().toUpper().startsWith(u'E');
}

// Posts the cash-journal part first, because the statement note ends with the suffix of the first
// registration. The result is false when the act does not conclude, and also when it concludes but
// one of the calls returned false.
bool PostaMovimentoCliFor(const MovimentoCliFor& m) {
  // The cash-journal registrations and the statement movement are one act.
  AttoUnico atto(m.cliente ? QStringLiteral("Movimento del cliente")
                           : QStringLiteral("Movimento del fornitore"));
  // Must be read before the registrations below: the notice and the log note at the end start from
  // this number.
  const int primo = NumProgrPNota;
  const double importo = LeggiImportoMovimento(m.importo);
  bool ok = true;
  QString suffisso;
  if (m.primaNota) {
    const QString descrizione = DescrizionePrimaNotaMovimento(m);
    const double importo1 = LeggiImportoMovimento(m.importo1);
    // The call stands to the left of && so that it runs whatever ok holds, while a false ok stays
    // false. The later calls follow the same pattern.
    ok = RegistraPrimaNota(m.giorno, m.mese, m.anno, NumeroConto(m.conto1), m.codice1, descrizione,
                           m.conto1, importo1, true, m.cliente, false, true, suffisso) &&
         ok;
    if (m.secondoConto) {
      // For an amount of 100 split into 60 and 40 the difference is 0 and contropartita is true;
      // with 100 in both fields, as Edit2Exit fills them, the difference is 100 and it is false.
      // The tolerance absorbs binary rounding, such as that of 0.1 + 0.2 against 0.3.
      const double importo2 = LeggiImportoMovimento(m.importo2);
      // The second account gets its counter-entry only when the two make up the amount.
      const bool contropartita = std::abs(importo - (importo1 + importo2)) <= 9e-7;
      QString suffisso2;
      ok =
          RegistraPrimaNota(m.giorno, m.mese, m.anno, NumeroConto(m.conto2), m.codice2, descrizione,
                            m.conto2, importo2, contropartita, m.cliente, false, true, suffisso2) &&
          ok;
    }
  }
  // The act's own state decides here, not ok: once the act has failed, no statement movement is
  // attempted.
  if (m.estrattoConto && !AttoFallito()) {
    const QString note = m.descrizione + u' ' + suffisso;
    bool errore = false;
    // A reference that is not a whole number, or is negative, gives number 0; its trimmed text is
    // still passed on as it stands.
    int numero = ConvertiInteroFlag(m.riferimento.trimmed(), errore);
    if (errore || numero < 0) numero = 0;
    // The amount goes to one side and the other side gets 0. The clamp comes before the narrowing
    // cast, so an index of 300 becomes 255 instead of wrapping round to 44.
    ok = AggiornaEstrattoConto(m.archivio, m.elemento, m.giorno, m.mese, m.anno, m.annoDoc, note,
                               m.riferimento.trimmed(), m.inDare ? importo : 0.0,
                               m.inDare ? 0.0 : importo, numero,
                               std::uint8_t(std::clamp(m.bollettario, 0, 255))) &&
         ok;
  }
  // The notice and the log line come after this, so an act that did not conclude leaves neither.
  if (!atto.Concludi()) return false;
  AvvisoRegPrimaNota(primo);
  QString nota;
  NotaRegPrimaNota(primo, nota);
  ScriviLog(LogEstrattiConto,
            (m.cliente ? QStringLiteral("Reg. mov. e/c cliente")
                       : QStringLiteral("Reg. mov. e/c fornitore")) +
                nota,
            45);
  return ok;
}

// Creates the controls, lays them out, loads the starting values and connects the signals last.
// The starting values go in by increasing priority: remembered choices first, then the payment
// type, then the debit or credit side that follows from the movement code.
TFormPagDoc::TFormPagDoc(RecArchivio* archivio, ELEM* elemento, bool cliente)
    : FinestraModale(nullptr, "FormPagDoc", QStringLiteral("Registra Movimento")),
      archivio_(archivio),
      elemento_(elemento),
      cliente_(cliente) {
  auto etichetta = [this](const char* nome, const QString& testo) {
    return CreaControllo<QLabel>(this, nome, testo);
  };
  Label4 = etichetta("Label4", QString());
  Edit1 = CreaControllo<QLineEdit>(this, "Edit1");
  ComboBox_boll = CreaControllo<QComboBox>(this, "ComboBox_boll");
  DateTimePicker1 = platform::CreaCampoData(this, "DateTimePicker1");
  Edit2 = CreaControllo<QLineEdit>(this, "Edit2");
  Edit2->setAlignment(Qt::AlignRight);
  Edit3 = CreaControllo<QLineEdit>(this, "Edit3");
  Button1 = CreaControllo<QPushButton>(this, "Button1", QStringLiteral("Scegli"));
  CheckBox_pn1 = CreaControllo<QCheckBox>(this, "CheckBox_pn1", QStringLiteral("Aggiorna prima nota"));
  ComboBox_pn1 = CreaControllo<QComboBox>(this, "ComboBox_pn1");
  Edit_pn1 = CreaControllo<QLineEdit>(this, "Edit_pn1");
  Edit2_pn1 = CreaControllo<QLineEdit>(this, "Edit2_pn1");
  Edit2_pn1->setAlignment(Qt::AlignRight);
  CheckBox_pn2 = CreaControllo<QCheckBox>(this, "CheckBox_pn2", QStringLiteral("Conto 2°"));
  ComboBox_pn2 = CreaControllo<QComboBox>(this, "ComboBox_pn2");
  Edit_pn2 = CreaControllo<QLineEdit>(this, "Edit_pn2");
  Edit2_pn2 = CreaControllo<QLineEdit>(this, "Edit2_pn2");
  Edit2_pn2->setAlignment(Qt::AlignRight);
  CheckBox2 = CreaControllo<QCheckBox>(this, "CheckBox2", QStringLiteral("Aggiorna Estratto Conto"));
  CheckBox2->setChecked(true);
  // Index 0 is debit and index 1 is credit; Movimento and RegolaComePrimaNota rely on this order.
  RadioGroup1 = new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral(" Riporta "),
                                          {QStringLiteral("in dare"), QStringLiteral("in avere")});
  CheckBox3 = CreaControllo<QCheckBox>(this, "CheckBox3", QStringLiteral("come prima nota"));
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Consenti Modifica"));
  CheckBox1->setChecked(true);
  CheckBox_Vs = CreaControllo<QCheckBox>(this, "CheckBox_Vs",
                                         QStringLiteral("Visualizza tasto nel menu principale"));
  BitBtn_Scad = CreaControllo<QPushButton>(this, "BitBtn_Scad", QStringLiteral("Scadenze"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  auto* pannello = Contenitore(platform::LayoutRiga(
      {BitBtn_Scad, CheckBox_Vs, platform::Elastico{}, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  auto* label8 = etichetta("Label8", QStringLiteral("Descrizione Movimento:"));
  platform::LayoutFinestra(
      this,
      {Label4,
       platform::LayoutModulo({{etichetta("Label1", QStringLiteral("Riferimento")), Edit1},
                               {etichetta("Label2", QStringLiteral("bollettario")), ComboBox_boll},
                               {etichetta("Label3", QStringLiteral("data mov.")), DateTimePicker1},
                               {etichetta("Label5", QStringLiteral("importo")), Edit2}}),
       platform::LayoutRiga({label8, Edit3, Button1}),
       platform::LayoutRiga({CheckBox_pn1, ComboBox_pn1, Edit_pn1, Edit2_pn1}),
       platform::LayoutRiga({CheckBox_pn2, ComboBox_pn2, Edit_pn2, Edit2_pn2}),
       platform::LayoutRiga({CheckBox2, RadioGroup1, CheckBox3, platform::Elastico{}, CheckBox1}),
       pannello});
  resize(760, 360);

  QString caption;
  PrefissoCaption(cliente ? QStringLiteral("Registra Movimenti cliente")
                          : QStringLiteral("Registra Movimenti Fornitore"),
                  caption);
  setWindowTitle(caption);
  // A movement with just the kind and the name filled in, so that the label gets the same wording
  // as the posted description.
  MovimentoCliFor m;
  m.cliente = cliente;
  m.nome = PrimoCampoElemento(archivio, elemento).trimmed();
  Label4->setText(RigaParteMovimento(m));
  CheckBox_pn1->setChecked(PrimaNotaRicordata(cliente));
  CheckBox_pn2->setChecked(SecondoContoRicordato(cliente));
  // A customer's movement starts as credit and a supplier's as debit; RegolaComePrimaNota may
  // change this below.
  RadioGroup1->ImpostaItemIndex(cliente ? 1 : 0);
  CheckBox3->setChecked(ComePrimaNotaRicordato(cliente));
  ComboBox_boll->addItems(ElencoNomiBollettari(cliente ? TipoDocFattura : TipoDocFatturaAcquisto));
  // The list is never left empty, so index 0 can be selected and Movimento has a valid position to
  // read.
  if (ComboBox_boll->count() == 0) ComboBox_boll->addItem(QStringLiteral("A"));
  ComboBox_boll->setCurrentIndex(0);
  DateTimePicker1->setDate(DataLavoroQ());
  // setChecked does not emit clicked, so the starting state has to be applied by hand. It comes
  // before ApplicaTipo so that, with the cash journal ticked, the remembered accounts are loaded
  // first and the type's own then replace them.
  AggiornaVisibilita();
  QString tipo = TipoRicordato(cliente);
  // A payment type stored in the party's own record wins over the remembered one, provided the
  // registry has a field for it and the field is not empty.
  if (archivio != nullptr && archivio->DAT.NcIncPag > 0) {
    const QString proprio = LeggiCampoElementoNumPulito(archivio, elemento, archivio->DAT.NcIncPag);
    if (!TestoVuoto(proprio)) tipo = proprio;
  }
  ApplicaTipo(tipo);
  // Has to follow ApplicaTipo, which may have changed the movement code that decides the side.
  RegolaComePrimaNota();
  CheckBox_Vs->setChecked(RegMovimentoTastoOk);

  connect(CheckBox_pn1, &QCheckBox::clicked, this, [this] {
    // Showing the cash-journal fields may load the remembered code into Edit_pn1, which
    // RegolaComePrimaNota then reads; the order matters.
    AggiornaVisibilita();
    RegolaComePrimaNota();
  });
  connect(CheckBox_pn2, &QCheckBox::clicked, this, &TFormPagDoc::AggiornaVisibilita);
  connect(CheckBox2, &QCheckBox::clicked, this, [this] {
    AggiornaVisibilita();
    RegolaComePrimaNota();
  });
  connect(CheckBox3, &QCheckBox::clicked, this, &TFormPagDoc::RegolaComePrimaNota);
  connect(CheckBox1, &QCheckBox::clicked, this, &TFormPagDoc::AggiornaVisibilita);
  connect(Edit_pn1, &QLineEdit::editingFinished, this, [this] {
    Edit_pn1->setText(NormalizzaCodMov(Edit_pn1->text(), true));
    RegolaComePrimaNota();
  });
  connect(Edit_pn2, &QLineEdit::editingFinished, this,
          [this] { Edit_pn2->setText(NormalizzaCodMov(Edit_pn2->text(), true)); });
  connect(Edit2, &QLineEdit::editingFinished, this, &TFormPagDoc::Edit2Exit);
  // The lambda captures e by value because the loop variable is gone by the time the signal
  // arrives. An empty field stays empty instead of becoming a formatted zero.
  for (QLineEdit* e : {Edit2_pn1, Edit2_pn2})
    connect(e, &QLineEdit::editingFinished, this, [e] {
      if (!TestoVuoto(e->text())) e->setText(ImportoStd(LeggiImportoMovimento(e->text())));
    });
  connect(Button1, &QPushButton::clicked, this, &TFormPagDoc::Button1Click);
  connect(BitBtn_Scad, &QPushButton::clicked, this, [] { ApriScadenzario(0, 0, 0); });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormPagDoc::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the two account lists once, when they are first needed. A second run would put the
// remembered accounts back over what the user or the payment type has selected since.
void TFormPagDoc::CaricaConti() {
  if (contiCaricati_) return;
  contiCaricati_ = true;
  CaricaComboConti(ComboBox_pn1, true);
  CaricaComboConti(ComboBox_pn2, true);
  SelezionaComboCodice(QString::number(ContoRicordato(cliente_, 1)), ComboBox_pn1);
  SelezionaComboCodice(QString::number(ContoRicordato(cliente_, 2)), ComboBox_pn2);
  // ApplicaTipo can set a code before the lists are loaded, when the type has a code but no
  // account; a field already filled is therefore left alone.
  if (Edit_pn1->text().isEmpty()) Edit_pn1->setText(CodiceRicordato(cliente_, 1));
  if (Edit_pn2->text().isEmpty()) Edit_pn2->setText(CodiceRicordato(cliente_, 2));
}

// The description is always replaced, even by an empty one, while accounts and codes change only
// where the type supplies them.
void TFormPagDoc::ApplicaTipo(const QString& valore) {
  const TipoIncasso t = LeggiValoreTipoIncasso(valore);
  Edit3->setText(t.Descrizione);
  // The lists must be filled before an account can be selected in them, even if the cash-journal
  // fields are still hidden.
  if (!t.Conto1.isEmpty() || !t.Conto2.isEmpty()) CaricaConti();
  if (!t.Conto1.isEmpty()) SelezionaComboCodice(t.Conto1, ComboBox_pn1);
  if (!t.Codice1.isEmpty()) Edit_pn1->setText(NormalizzaCodMov(t.Codice1, true));
  if (!t.Conto2.isEmpty()) SelezionaComboCodice(t.Conto2, ComboBox_pn2);
  if (!t.Codice2.isEmpty()) Edit_pn2->setText(NormalizzaCodMov(t.Codice2, true));
  // Stored at once and not on OK: the type applied by the constructor, including one from the
  // party's record, is remembered even if the window is then cancelled.
  TipoRicordato(cliente_) = valore;
}

// Derives what is shown from the ticks alone, so it can be called at any time and in any state.
// Hiding the second account does not clear its tick, which takes effect again when the cash
// journal is ticked once more.
void TFormPagDoc::AggiornaVisibilita() {
  const bool pn = CheckBox_pn1->isChecked();
  const bool pn2 = pn && CheckBox_pn2->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox_pn1, Edit_pn1, Edit2_pn1, CheckBox_pn2})
    w->setVisible(pn);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox_pn2, Edit_pn2, Edit2_pn2})
    w->setVisible(pn2);
  RadioGroup1->setVisible(CheckBox2->isChecked());
  CheckBox3->setVisible(pn && CheckBox2->isChecked());
  if (pn) CaricaConti();
  // This locks the three ticks that choose where the movement goes; the entry fields stay
  // editable.
  const bool modifica = CheckBox1->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox2, CheckBox_pn1, CheckBox_pn2})
    w->setEnabled(modifica);
}

// Makes the statement side follow the cash-journal code: one starting with E selects credit, any
// other debit. Unless all three boxes are ticked and a code is present, the side already chosen
// stays.
void TFormPagDoc::RegolaComePrimaNota() {
  if (CheckBox_pn1->isChecked() && CheckBox2->isChecked() && CheckBox3->isChecked() &&
      !TestoVuoto(Edit_pn1->text()))
    RadioGroup1->ImpostaItemIndex(InDareDaCodice(Edit_pn1->text()) ? 0 : 1);
}

// The total is copied over both account amounts, replacing any split typed earlier, so a split has
// to be entered after the total. An empty total empties all three fields.
void TFormPagDoc::Edit2Exit() {
  QString testo;
  if (!TestoVuoto(Edit2->text())) testo = ImportoStd(LeggiImportoMovimento(Edit2->text()));
  Edit2->setText(testo);
  Edit2_pn1->setText(testo);
  Edit2_pn2->setText(testo);
}

void TFormPagDoc::Button1Click() {
  // An empty result leaves the current type and fields untouched.
  const QString valore = ScegliTipoIncasso(archivio_, cliente_, true, Edit3->text());
  if (!valore.isEmpty()) ApplicaTipo(valore);
}

// Copies the fields by value so that the result outlives the window; archivio and elemento remain
// plain pointers to the registry's own data.
MovimentoCliFor TFormPagDoc::Movimento() const {
  MovimentoCliFor m;
  m.cliente = cliente_;
  m.archivio = archivio_;
  m.elemento = elemento_;
  m.nome = PrimoCampoElemento(archivio_, elemento_).trimmed();
  m.riferimento = Edit1->text();
  // A combo box with nothing selected reports -1, which becomes the first position.
  m.bollettario = std::max(0, ComboBox_boll->currentIndex());
  // The document year is the working year, whatever year the movement date falls in.
  m.annoDoc = AnnoLavoro;
  const QDate d = DateTimePicker1->date();
  m.giorno = d.day();
  m.mese = d.month();
  m.anno = d.year();
  m.importo = Edit2->text();
  m.descrizione = Edit3->text();
  m.primaNota = CheckBox_pn1->isChecked();
  m.conto1 = ComboBox_pn1->currentText();
  m.codice1 = NormalizzaCodMov(Edit_pn1->text(), true);
  m.importo1 = Edit2_pn1->text();
  // The tick may still be set while its row is hidden; PostaMovimentoCliFor looks at it only when
  // primaNota is set.
  m.secondoConto = CheckBox_pn2->isChecked();
  m.conto2 = ComboBox_pn2->currentText();
  m.codice2 = NormalizzaCodMov(Edit_pn2->text(), true);
  m.importo2 = Edit2_pn2->text();
  m.estrattoConto = CheckBox2->isChecked();
  m.inDare = RadioGroup1->ItemIndex() == 0;
  return m;
}

// Asks about each doubtful point in turn; a single no returns with the window still open and its
// fields as they were.
void TFormPagDoc::BitBtn1Click() {
  if (ConteggioConversioni != 0 &&
      !Conferma(QStringLiteral("C'è stata una conversione Euro-Lire, confermi Movimento?")))
    return;
  if (CheckBox_pn1->isChecked() && ComboBox_pn1->currentIndex() < 0 &&
      !Conferma(QStringLiteral("Conto di prima nota non definito, continuo?")))
    return;
  if (CheckBox_pn1->isChecked() && TestoVuoto(Edit_pn1->text()) &&
      !Conferma(QStringLiteral("Codice movimento non definito, continuo?")))
    return;
  // RegistraMovimentoCliFor reads this flag instead of the dialog's result, so it is set only once
  // all the questions are passed.
  Confermato = true;
  accept();
}

// Type 1 is a customer, any other value a supplier. The result says whether the user confirmed the
// window, not how the posting went.
bool RegistraMovimentoCliFor(int tipo) {
  const bool cliente = tipo == 1;
  RecArchivio* archivio = cliente ? ArchivioClienti : ArchivioFornitori;
  if (archivio == nullptr) return false;
  if (!ControllaAccesso(ModuloAccessoEstrattoConto(archivio->TipoArc7), true, true)) return false;
  if (!RicercaElementi(archivio, NomeElementiArchivio(archivio), true, false, false, false, false,
                       false))
    return false;
  ELEM* elemento = archivio->PElemtr;
  if (elemento == nullptr) return false;
  // The active account is saved after the last early return, so every path from here on reaches
  // RipristinaContoAttivo.
  TSaveContoAttivo conto;
  SalvaContoAttivo(conto);
  bool confermato = false;
  MovimentoCliFor m;
  {
    // The block ends the window's life before posting starts; from then on m carries everything
    // needed.
    TFormPagDoc finestra(archivio, elemento, cliente);
    platform::MostraModale(finestra);
    // The menu-button option is taken over even when the window is cancelled, and copied to the
    // flag in menu_commands.h.
    RegMovimentoTastoOk = finestra.CheckBox_Vs->isChecked();
    TastoRegMovimentoMenuOk = RegMovimentoTastoOk;
    confermato = finestra.Confermato;
    if (confermato) {
      m = finestra.Movimento();
      PrimaNotaRicordata(cliente) = m.primaNota;
      // Without the cash-journal tick its fields are hidden and may never have been loaded, so the
      // remembered accounts and codes are kept.
      if (m.primaNota) {
        ContoRicordato(cliente, 1) = NumeroConto(m.conto1);
        ContoRicordato(cliente, 2) = NumeroConto(m.conto2);
        CodiceRicordato(cliente, 1) = m.codice1;
        CodiceRicordato(cliente, 2) = m.codice2;
        SecondoContoRicordato(cliente) = m.secondoConto;
        ComePrimaNotaRicordato(cliente) = finestra.CheckBox3->isChecked();
      }
    }
  }
  if (confermato) {
    PostaMovimentoCliFor(m);
    // Puts the chosen party back as the registry's current element after the posting calls.
    archivio->PElemtr = elemento;
  }
  RipristinaContoAttivo(conto);
  return confermato;
}

}  // namespace qo
