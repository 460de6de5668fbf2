/*
 * Builds the window that composes one operation over rows A to E and hands it to
 * RegistraRegMultipla. ApriRegistrazioniMultiple creates the window, calls Prepara to fill it from
 * the remembered line or from standard values, and shows it. The tick boxes decide which rows are
 * shown, the shown rows decide which amounts the calculations use, and genere_ selects captions,
 * defaults and arithmetic. Dati gathers the fields for posting, saving and the lists; RiempiDaRiga
 * goes the other way, from a stored line. Describing a code changes the shared active account, so
 * the opener saves and restores it.
 */
#include "cashjournal/multi_registration_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/monthly_card.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/posting.h"
#include "cashjournal/registration_templates.h"
#include "documents/store/document_totals.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace qo {

namespace {

using platform::CreaControllo;

const char* const RegMulLettere[RigheRegMultipla] = {"A", "B", "C", "D", "E"};

// Joins prefix, row letter and suffix into a control name: ("Edit", 3, "2") gives "EditD2". The
// array is a temporary, so its constData() may be used only within the calling expression.
QByteArray RegMulNome(const char* prefisso, int riga, const char* suffisso) {
  return QByteArray(prefisso) + RegMulLettere[riga] + suffisso;
}

// An amount as read for the recalculation: a bad number counts as 0 and is flagged.
double RegMulLeggi(const QString& testo, bool& errore) {
  // A blank amount is 0 and no error. The flag is only ever raised here, never cleared, so a
  // caller can pass the same one through several reads and report once.
  if (TestoVuoto(testo)) return 0.0;
  bool e = false;
  const double v = ConvertiRealeFlag(testo.trimmed(), CodFormatoImportiPn, e);
  if (e) {
    errore = true;
    return 0.0;
  }
  return v;
}

void RegMulRiformatta(QLineEdit* edit, int codice) {
  if (TestoVuoto(edit->text())) return;
  bool e = false;
  const double v = ConvertiRealeFlag(edit->text().trimmed(), codice, e);
  // Unreadable text stays as typed, so the person can correct it. setText does not emit
  // editingFinished, so this cannot call its own handler again.
  if (!e) edit->setText(FormattaNumero(codice, false, v));
}

QDate RegMulDataLavoro() {
  // The three working-date values may not form a real date (day 31 in a month of 30, or zeros);
  // the PC's date is used then.
  const QDate d(AnnoLavoro, MeseLavoro, GiornoLavoro);
  return d.isValid() ? d : OggiPc();
}

}  // namespace

TFormRegMultipla::TFormRegMultipla()
    : FinestraModale(nullptr, "FormRegMultipla",
                     QStringLiteral("Registrazioni su più conti della Prima Nota")) {
  MantieniGeometria();
  DateTimePickerT1 = platform::CreaCampoData(this, "DateTimePickerT1");
  EditT1 = CreaControllo<QLineEdit>(this, "EditT1");
  EditT2 = CreaControllo<QLineEdit>(this, "EditT2");
  CheckBox2 = CreaControllo<QCheckBox>(this, "CheckBox2",
                                       QStringLiteral("Riportare solo riferimento e tipo in P.N."));
  RadioGroup1 =
      new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral(" Registrare ... "),
                                {QStringLiteral("Documenti"), QStringLiteral("Versamenti"),
                                 QStringLiteral("Contropartite"), QStringLiteral("Altro")},
                                4);
  CheckBox_iniz = CreaControllo<QCheckBox>(this, "CheckBox_iniz", QStringLiteral("Inizializza"));
  Button_Inz = CreaControllo<QPushButton>(this, "Button_Inz", QStringLiteral("Inizializza"));
  Button_Azz = CreaControllo<QPushButton>(this, "Button_Azz", QStringLiteral("Azzera"));
  Button_Sav = CreaControllo<QPushButton>(this, "Button_Sav", QStringLiteral("Salva"));
  Button_Inc = CreaControllo<QPushButton>(this, "Button_Inc", QStringLiteral("Incolla"));
  Button_Inc->setToolTip(QStringLiteral("Incolla in \"Riferimento\""));
  GroupBox4_Part = CreaControllo<QGroupBox>(this, "GroupBox4_Part");
  GroupBox1_Contr = CreaControllo<QGroupBox>(this, "GroupBox1_Contr");
  EditB0 = CreaControllo<QLineEdit>(this, "EditB0");
  EditB0->setAlignment(Qt::AlignRight);
  EditB0->setMaximumWidth(50);
  CheckBoxPagD1 = CreaControllo<QCheckBox>(this, "CheckBoxPagD1", QStringLiteral("Agg. I/P"));
  CheckBoxPagE1 = CreaControllo<QCheckBox>(this, "CheckBoxPagE1", QStringLiteral("Agg. I/P"));
  auto* grigliaPart = new QGridLayout(GroupBox4_Part);
  auto* grigliaContr = new QGridLayout(GroupBox1_Contr);
  // Each pass creates one row and places it: A to C in the first group, D and E in the second,
  // where k - 3 restarts the grid at row 0. Both groups use the same column numbers, and the
  // columns a row does not fill stay empty.
  for (int k = 0; k < RigheRegMultipla; ++k) {
    Incluso[k] = CreaControllo<QCheckBox>(this, RegMulNome("CheckBox", k, "1").constData());
    Importo[k] = CreaControllo<QLineEdit>(this, RegMulNome("Edit", k, "1").constData());
    Importo[k]->setAlignment(Qt::AlignRight);
    Conto[k] = CreaControllo<QComboBox>(this, RegMulNome("ComboBox", k, "1").constData());
    Conto[k]->setMinimumWidth(170);
    Codice[k] = CreaControllo<QLineEdit>(this, RegMulNome("Edit", k, "2").constData());
    Codice[k]->setMaximumWidth(70);
    DescrizioneCodice[k] = CreaControllo<QLabel>(this, RegMulNome("Label", k, "2").constData());
    DescrizioneCodice[k]->setMinimumWidth(160);
    ListaCodici[k] = CreaControllo<QPushButton>(this, RegMulNome("SpeedButton", k, "1").constData(),
                                                QStringLiteral("..."));
    ListaCodici[k]->setMaximumWidth(30);
    Scorciatoia[k] = CreaControllo<QPushButton>(this, RegMulNome("Label", k, "1i").constData(),
                                                QStringLiteral("importo"));
    Scorciatoia[k]->setFlat(true);
    // Rows A to C have no date of their own. The null pointers are what AggiornaVisibilita and
    // Dati test before touching these controls.
    DataRiga[k] = nullptr;
    CopiaData[k] = nullptr;
    if (k >= 3) {
      DataRiga[k] = platform::CreaCampoData(this, RegMulNome("DateTimePicker", k, "1").constData());
      CopiaData[k] = CreaControllo<QPushButton>(this, RegMulNome("Label", k, "1d").constData(),
                                                QStringLiteral("data"));
      CopiaData[k]->setFlat(true);
      CopiaData[k]->setToolTip(QStringLiteral("Riporta la data dell'operazione"));
    }
    QGridLayout* g = k < 3 ? grigliaPart : grigliaContr;
    const int r = k < 3 ? k : k - 3;
    g->addWidget(Incluso[k], r, 0);
    if (k == 1) g->addWidget(EditB0, r, 1);
    g->addWidget(Scorciatoia[k], r, 2);
    g->addWidget(Importo[k], r, 3);
    if (k >= 3) {
      g->addWidget(CopiaData[k], r, 4);
      g->addWidget(DataRiga[k], r, 5);
    }
    g->addWidget(Conto[k], r, 6);
    g->addWidget(Codice[k], r, 7);
    g->addWidget(ListaCodici[k], r, 8);
    g->addWidget(DescrizioneCodice[k], r, 9);
    if (k == 3) g->addWidget(CheckBoxPagD1, r, 10);
    if (k == 4) g->addWidget(CheckBoxPagE1, r, 10);
  }
  // The texts of shortcuts A and C are also the source from which AggiornaVisibilita labels B, D
  // and E, so changing one here changes the others.
  Scorciatoia[0]->setText(QStringLiteral("importo"));
  Scorciatoia[2]->setText(QStringLiteral("  =  "));
  Scorciatoia[2]->setToolTip(QStringLiteral("Riporta l'importo"));

  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Registra P.N."));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Scegli da Elenco"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Riepilogo"));
  SpinEdit1 = CreaControllo<QSpinBox>(this, "SpinEdit1");
  // A spin box goes only from 0 to 99 by default, which would cut a year such as 2012 down to 99.
  SpinEdit1->setRange(1, 9999);
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Aggiorna in elenco"));
  CheckBox_succ =
      CreaControllo<QCheckBox>(this, "CheckBox_succ", QStringLiteral("Reg. in successione"));
  Button_ae = CreaControllo<QPushButton>(this, "Button_ae", QStringLiteral("Agg.Elenco"));
  Button_calc = CreaControllo<QPushButton>(this, "Button_calc", QStringLiteral("Calcolatrice"));
  JvXPButton1 = CreaControllo<QPushButton>(this, "JvXPButton1", QStringLiteral("?"));

  auto* dati = CreaControllo<QGroupBox>(this, "GroupBox_Dati", QStringLiteral(" Dati "));
  auto etichetta = [this](const char* nome, const QString& testo) {
    return CreaControllo<QLabel>(this, nome, testo);
  };
  auto* colonnaDati = platform::LayoutColonna(
      {platform::LayoutRiga({etichetta("Label_data", QStringLiteral("Data")), DateTimePickerT1,
                             etichetta("Label_tipo", QStringLiteral("Tipo Operazione")), EditT1}),
       platform::LayoutRiga(
           {etichetta("Label_rif", QStringLiteral("Riferimento")), EditT2, Button_Inc}),
       platform::LayoutRiga(
           {CheckBox2, platform::Elastico{}, CheckBox_iniz, Button_Inz, Button_Azz, Button_Sav})});
  dati->setLayout(colonnaDati);
  auto* pannello = Contenitore(platform::LayoutRiga(
      {BitBtn1, BitBtn3, BitBtn4, etichetta("Label_anno", QStringLiteral("Anno  Riepilogo")),
       SpinEdit1, CheckBox1, CheckBox_succ, Button_ae, Button_calc, JvXPButton1,
       platform::Elastico{}, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {dati, RadioGroup1, GroupBox4_Part, GroupBox1_Contr, pannello});
  resize(1180, 560);

  // CheckBox_iniz starts ticked so that a change of kind loads that kind's settings; CheckBox_succ
  // starts unticked so that the window closes after a successful posting.
  CheckBox1->setChecked(true);
  CheckBox_iniz->setChecked(true);
  CheckBox_succ->setChecked(false);

  // Connections.
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this,
          [this](int indice) { CambiaGenere(indice); });
  for (int k = 0; k < RigheRegMultipla; ++k) {
    // clicked fires for the person's clicks but not for setChecked, so loading a stored line does
    // not recalculate its amounts. Visibility comes first because Ricalcola looks at which amounts
    // are hidden.
    connect(Incluso[k], &QCheckBox::clicked, this, [this] {
      AggiornaVisibilita();
      Ricalcola(false);
    });
    connect(Codice[k], &QLineEdit::editingFinished, this, [this, k] {
      Codice[k]->setText(NormalizzaCodMov(Codice[k]->text(), true));
      AggiornaDescrizione(k);
    });
    // This signal also fires when code changes the selection, so loading a line or the defaults
    // passes through here too, possibly before the row's code is set. Those methods therefore
    // refresh the descriptions again at their end.
    connect(Conto[k], &QComboBox::currentIndexChanged, this, [this, k] { AggiornaDescrizione(k); });
    connect(ListaCodici[k], &QPushButton::clicked, this, [this, k] {
      // The code list is opened for the row's account, so a row without one has nothing to choose
      // from. An empty result leaves the row's code as it was.
      if (TestoVuoto(Conto[k]->currentText())) return;
      ImpostaContoAttivoDaTesto(Conto[k]->currentText());
      const QString codice = ScegliCodMov(true, true, false);
      if (codice.isEmpty()) return;
      Codice[k]->setText(codice);
      DescrizioneCodice[k]->setText(DescrizioneCodMov(codice));
    });
  }
  connect(Importo[0], &QLineEdit::editingFinished, this, [this] {
    RegMulRiformatta(Importo[0], CodFormatoImportiPn);
    Ricalcola(true);
  });
  connect(EditB0, &QLineEdit::editingFinished, this, [this] {
    RegMulRiformatta(EditB0, CodFormatoIva);
    Ricalcola(true);
  });
  // Passing false keeps a VAT amount typed by hand: with true, Ricalcola would overwrite it from
  // the percentage in EditB0.
  connect(Importo[1], &QLineEdit::editingFinished, this, [this] {
    RegMulRiformatta(Importo[1], CodFormatoImportiPn);
    Ricalcola(false);
  });
  // Amounts C to E are only reformatted, so the person can depart from the calculated figures. The
  // next change to A, B, the percentage or a tick box may overwrite them.
  for (int k = 2; k < RigheRegMultipla; ++k)
    connect(Importo[k], &QLineEdit::editingFinished, this,
            [this, k] { RegMulRiformatta(Importo[k], CodFormatoImportiPn); });
  // Shortcut labels.
  connect(Scorciatoia[1], &QPushButton::clicked, this, [this] {
    // For kind 0 this button merely shows the percent sign beside EditB0, so a click does nothing.
    if (genere_ != 0 && !Importo[0]->isHidden()) Importo[1]->setText(Importo[0]->text());
  });
  for (int k : {2, 3}) {
    connect(Scorciatoia[k], &QPushButton::clicked, this, [this, k] {
      if (!Importo[0]->isHidden()) Importo[k]->setText(Importo[0]->text());
    });
  }
  // Row E first takes A's amount. For kinds 0 and 2 with row D shown it then becomes the remainder
  // after D, counted from C if shown, otherwise from A. With C at 1210 and D at 210, E gets 1000.
  // If both A and C are hidden, E keeps its value.
  connect(Scorciatoia[4], &QPushButton::clicked, this, [this] {
    if (!Importo[0]->isHidden()) Importo[4]->setText(Importo[0]->text());
    if ((genere_ == 0 || genere_ == 2) && !Importo[3]->isHidden()) {
      bool errore = false;
      const double d = RegMulLeggi(Importo[3]->text(), errore);
      double base = 0.0;
      bool fatto = false;
      if (!Importo[2]->isHidden()) {
        base = RegMulLeggi(Importo[2]->text(), errore);
        fatto = true;
      } else if (!Importo[0]->isHidden()) {
        base = RegMulLeggi(Importo[0]->text(), errore);
        fatto = true;
      }
      if (fatto) Importo[4]->setText(ImportoPn(base - d, true));
      SegnalaDatiErrati(errore, QString());
    }
  });
  for (int k : {3, 4})
    connect(CopiaData[k], &QPushButton::clicked, this,
            [this, k] { DataRiga[k]->setDate(DateTimePickerT1->date()); });
  connect(Button_Inz, &QPushButton::clicked, this, [this] {
    if (!Conferma(QStringLiteral("Confermi l'inizializzazione dei campi"))) return;
    // InizializzaStandard sets the ticks but not the visibility, so ApplicaGenere must follow.
    // Azzera, below, calls it by itself.
    InizializzaStandard();
    ApplicaGenere();
  });
  connect(Button_Azz, &QPushButton::clicked, this, [this] {
    if (!Conferma(QStringLiteral("Confermi l'azzeramento dei campi"))) return;
    Azzera();
  });
  connect(Button_Sav, &QPushButton::clicked, this, [this] {
    // Keeps the fields as the remembered line of this kind and makes it the kind that Prepara
    // opens with next time.
    UltimaRegMultipla(genere_) = RigaRegistrazioneMultipla(Dati());
    UltimoTipoRegMultipla() = genere_;
  });
  connect(Button_Inc, &QPushButton::clicked, this,
          [this] { EditT2->setText(QApplication::clipboard()->text()); });
  connect(Button_ae, &QPushButton::clicked, this, [this] {
    // -1 addresses the template list, as in the choice behind BitBtn3; BitBtn4 passes a year
    // instead and so reads that year's summary.
    if (AccodaRegistrazioneTipo(RigaRegistrazioneMultipla(Dati()), -1))
      MostraTesto(QStringLiteral("Elenco aggiornato"));
  });
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    // With the box unticked, a later change of kind keeps the fields taken from the chosen line
    // instead of replacing them with remembered settings.
    CheckBox_iniz->setChecked(false);
    RiempiDaRiga(ScegliRegistrazioneTipo(QStringLiteral("Elenco Descrizioni"), -1));
  });
  connect(BitBtn4, &QPushButton::clicked, this, [this] {
    CheckBox_iniz->setChecked(false);
    RiempiDaRiga(
        ScegliRegistrazioneTipo(QStringLiteral("Riepilogo Registrazioni"), SpinEdit1->value()));
  });
  connect(Button_calc, &QPushButton::clicked, this, [] { ApriCalcolatrice(QString(), false); });
  connect(JvXPButton1, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("prima_nota\\registrazione_pnotam.html")); });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormRegMultipla::Registra);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Must run once before the window is shown. The account combos are filled first, because both
// InizializzaStandard and RiempiDaRiga select accounts in them. The dates are set here because a
// stored line does not restore them.
void TFormRegMultipla::Prepara() {
  CaricaComboConti(Conto[0], true);
  for (int k = 1; k < RigheRegMultipla; ++k) CopiaComboItems(Conto[k], Conto[0]);
  // genere_ indexes the caption table in ApplicaGenere, so a remembered value outside 0..3 must
  // not get through.
  genere_ = std::clamp(UltimoTipoRegMultipla(), 0, 3);
  RadioGroup1->ImpostaItemIndex(genere_);
  if (UltimaRegMultipla(genere_).isEmpty())
    InizializzaStandard();
  else
    RiempiDaRiga(UltimaRegMultipla(genere_));
  ApplicaGenere();
  const QDate oggi = RegMulDataLavoro();
  DateTimePickerT1->setDate(oggi);
  DataRiga[3]->setDate(oggi);
  DataRiga[4]->setDate(oggi);
  SpinEdit1->setValue(AnnoLavoro > 0 ? AnnoLavoro : oggi.year());
}

// Brings captions, ticks and visibility in line with genere_; call it after every change of kind.
// It ends in AggiornaVisibilita, so ticks set just before it take effect as well.
void TFormRegMultipla::ApplicaGenere() {
  const int g = genere_;
  const bool conScelta = g != 1;
  for (int k = 0; k < RigheRegMultipla; ++k) Incluso[k]->setVisible(conScelta);
  CheckBox2->setVisible(conScelta);
  if (!conScelta) CheckBox2->setChecked(false);
  Incluso[2]->setText(QStringLiteral("Totale"));
  // One line per kind: the two group titles, then the captions of rows A to E, hence the k + 2
  // below. A null entry leaves the caption as it is; kind 1 can do this because its tick boxes are
  // hidden.
  static const char* const titoli[4][7] = {
      {" Importi Documento ", " Importi Pagamento ", "Importo", "IVA", "Totale", "acconto",
       "a saldo"},
      {" Conto di Uscita (Prelievo) ", " Conto di Entrata (Versamento) ", nullptr, nullptr,
       "Totale", nullptr, nullptr},
      {" Partita ", " Contropartita ", "Importo 1", "Importo 2", "Totale", "Somma 1", "Somma 2"},
      {"", "", "Importo 1", "Importo 2", "Importo 3", "Importo 4", "Importo 5"}};
  GroupBox4_Part->setTitle(QString::fromUtf8(titoli[g][0]));
  GroupBox1_Contr->setTitle(QString::fromUtf8(titoli[g][1]));
  for (int k = 0; k < RigheRegMultipla; ++k)
    if (titoli[g][k + 2] != nullptr) Incluso[k]->setText(QString::fromUtf8(titoli[g][k + 2]));
  // A transfer has exactly two sides, A out and E in. Its tick boxes are hidden, so the ticks are
  // forced here, whatever a previous kind or a loaded line had set.
  if (g == 1) {
    Incluso[0]->setChecked(true);
    Incluso[4]->setChecked(true);
    Incluso[1]->setChecked(false);
    Incluso[2]->setChecked(false);
    Incluso[3]->setChecked(false);
  }
  AggiornaVisibilita();
}

// Shows the controls of ticked rows only. Other methods read this result back through isHidden(),
// which reflects the control's own state and so already works before the window is on screen.
void TFormRegMultipla::AggiornaVisibilita() {
  const int g = genere_;
  for (int k = 0; k < RigheRegMultipla; ++k) {
    const bool v = Incluso[k]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Importo[k], Conto[k], Codice[k],
                                                      DescrizioneCodice[k], ListaCodici[k]})
      w->setVisible(v);
    Scorciatoia[k]->setVisible(v);
    if (DataRiga[k] != nullptr) {
      DataRiga[k]->setVisible(v);
      CopiaData[k]->setVisible(v);
    }
  }
  // These lines override what the loop has just set, so they must stay after it. Shortcut A is
  // shown for kind 1 alone, where it stands in for the hidden caption of the row.
  EditB0->setVisible(Incluso[1]->isChecked() && g == 0);
  Scorciatoia[2]->setVisible(Incluso[2]->isChecked() && g != 0);
  Scorciatoia[0]->setVisible(g == 1);
  CheckBoxPagD1->setVisible(Incluso[3]->isChecked() && AggiornaContoIncassiOk && g == 0);
  CheckBoxPagE1->setVisible(Incluso[4]->isChecked() && AggiornaContoIncassiOk && g == 0);
  if (g == 0) {
    Scorciatoia[1]->setText(QStringLiteral(" % "));
    Scorciatoia[1]->setToolTip(QString());
  } else {
    Scorciatoia[1]->setText(Scorciatoia[2]->text());
    Scorciatoia[1]->setToolTip(Scorciatoia[2]->toolTip());
  }
  const QString testoDE = g == 3 ? Scorciatoia[2]->text() : Scorciatoia[0]->text();
  Scorciatoia[3]->setText(testoDE);
  Scorciatoia[4]->setText(testoDE);
}

// Sets the standard ticks, accounts and texts of the current kind. Except for kind 1, the movement
// codes of rows A, B, C and E are kept; only D's is cleared.
void TFormRegMultipla::InizializzaStandard() {
  const int g = genere_;
  if (g == 1) {
    // A transfer starts from a whole clearing.
    for (QLineEdit* e : {EditT1, EditT2, EditB0}) e->clear();
    for (int k = 0; k < RigheRegMultipla; ++k) {
      Importo[k]->clear();
      Codice[k]->clear();
      Conto[k]->setCurrentIndex(-1);
    }
  }
  for (QLineEdit* e :
       {EditT1, EditT2, Importo[0], Importo[1], Importo[2], Importo[3], Codice[3], Importo[4]})
    e->clear();
  Incluso[0]->setChecked(true);
  Incluso[4]->setChecked(true);
  Incluso[1]->setChecked(g != 1);
  Incluso[2]->setChecked(g == 0 || g == 3);
  Incluso[3]->setChecked(false);
  CheckBoxPagD1->setChecked(false);
  CheckBoxPagE1->setChecked(g == 0 || g == 3);
  CheckBox2->setChecked(false);
  // Deselecting first makes the search start from an empty combo, not from the account left by the
  // previous kind.
  const auto scegli = [this](int k, const char* numero) {
    Conto[k]->setCurrentIndex(-1);
    SelezionaComboCodice(QString::fromLatin1(numero), Conto[k]);
  };
  if (g == 0) {
    scegli(0, "04");
    scegli(1, "05");
    scegli(2, "06");
    scegli(3, "01");
    scegli(4, "01");
    EditB0->setText(QStringLiteral("21"));
  } else if (g == 1) {
    scegli(0, "01");
    scegli(4, "02");
  } else {
    scegli(0, "02");
    scegli(1, "02");
    scegli(2, "01");
    scegli(3, "01");
    scegli(4, "01");
  }
  // Codes cleared or kept above emit no editingFinished, so the descriptions are brought up to
  // date here.
  for (int k = 0; k < RigheRegMultipla; ++k) AggiornaDescrizione(k);
}

// Unlike InizializzaStandard, this empties every code and account and proposes none. The ticks set
// here are general; for kind 1 the closing ApplicaGenere reduces them to A and E.
void TFormRegMultipla::Azzera() {
  for (QLineEdit* e : {EditT1, EditT2, EditB0}) e->clear();
  for (int k = 0; k < RigheRegMultipla; ++k) {
    Importo[k]->clear();
    Codice[k]->clear();
    Conto[k]->setCurrentIndex(-1);
  }
  Incluso[0]->setChecked(true);
  Incluso[1]->setChecked(true);
  Incluso[2]->setChecked(true);
  Incluso[4]->setChecked(true);
  Incluso[3]->setChecked(false);
  CheckBoxPagD1->setChecked(false);
  CheckBoxPagE1->setChecked(true);
  CheckBox2->setChecked(false);
  for (int k = 0; k < RigheRegMultipla; ++k) AggiornaDescrizione(k);
  ApplicaGenere();
}

// Derives the later amounts from A and B. Kind 3 is left alone, since its five amounts are
// independent. With A at 1000 and 21 per cent, B becomes 210 and C, D and E become 1210.
void TFormRegMultipla::Ricalcola(bool calcolaIva) {
  if (genere_ == 3) return;
  bool errore = false;
  const double imponibile = RegMulLeggi(Importo[0]->text(), errore);
  double iva = 0.0;
  if (Incluso[1]->isChecked()) {
    if (calcolaIva && !TestoVuoto(EditB0->text()) && genere_ == 0) {
      bool e = false;
      double perc = ConvertiRealeFlag(EditB0->text().trimmed(), CodFormatoIva, e);
      if (e) {
        errore = true;
        perc = 0.0;
      }
      // The VAT is rounded before it is added, so the total agrees with the figure shown in row B.
      iva = ArrotondaPerCodice(CodFormatoImportiPn, false, perc * imponibile / 100.0);
      Importo[1]->setText(ImportoPn(iva, false));
    } else {
      iva = RegMulLeggi(Importo[1]->text(), errore);
    }
  }
  // With row C shown, D and E both restart from the total, even if they were typed by hand.
  // Without it, D follows A and E follows B, and a hidden A or B leaves its counterpart unchanged.
  if (!Importo[2]->isHidden()) {
    const double totale = ArrotondaPerCodice(CodFormatoImportiPn, false, imponibile + iva);
    const QString testo = ImportoPn(totale, false);
    Importo[2]->setText(testo);
    Importo[3]->setText(testo);
    Importo[4]->setText(testo);
  } else {
    if (!Importo[0]->isHidden()) Importo[3]->setText(Importo[0]->text());
    if (!Importo[1]->isHidden()) Importo[4]->setText(Importo[1]->text());
  }
  // Reported once, after the fields are written; an unreadable amount has counted as 0 in them.
  SegnalaDatiErrati(errore, QString());
}

void TFormRegMultipla::AggiornaDescrizione(int riga) {
  if (TestoVuoto(Conto[riga]->currentText())) {
    DescrizioneCodice[riga]->clear();
    return;
  }
  // DescrizioneCodMov receives only the code, so the row's account must be made active first. It
  // stays active after the return.
  ImpostaContoAttivoDaTesto(Conto[riga]->currentText());
  DescrizioneCodice[riga]->setText(DescrizioneCodMov(Codice[riga]->text()));
}

void TFormRegMultipla::RiempiDaRiga(const QString& riga) {
  if (riga.isEmpty()) return;
  // Fields 0 and 2 are kind text and reference, 3 to 25 the rows, 26 to 28 the flags and 29 the
  // kind. Row A takes four fields, B five with its percentage, D and E five with their date, so D
  // starts at 16 and E at 21. value() gives an empty string past the end, so a short line leaves
  // the rest blank and unticked.
  const QStringList c = CampiDaRegistrazione(riga);
  EditT1->setText(c.value(0));
  EditT2->setText(c.value(2));
  int i = 3;
  for (int k = 0; k < RigheRegMultipla; ++k) {
    Incluso[k]->setChecked(c.value(i++).trimmed() == QLatin1String("S"));
    if (k == 1) EditB0->setText(c.value(i++));
    Importo[k]->setText(c.value(i++));
    if (k >= 3) ++i;  // the row's date is never restored
    Conto[k]->setCurrentIndex(-1);
    SelezionaComboCodice(c.value(i++).trimmed(), Conto[k]);
    Codice[k]->setText(c.value(i++));
  }
  CheckBoxPagD1->setChecked(c.value(26).trimmed() == QLatin1String("S"));
  CheckBoxPagE1->setChecked(c.value(27).trimmed() == QLatin1String("S"));
  CheckBox2->setChecked(c.value(28).trimmed() == QLatin1String("S"));
  bool ok = false;
  const int g = c.value(29).trimmed().toInt(&ok);
  // A line of another kind switches the kind without loading that kind's remembered settings.
  if (ok && g >= 0 && g <= 3 && g != genere_) {
    RadioGroup1->ImpostaItemIndex(g);
    genere_ = g;
  }
  for (int k = 0; k < RigheRegMultipla; ++k) AggiornaDescrizione(k);
  ApplicaGenere();
}

void TFormRegMultipla::CambiaGenere(int genere) {
  genere_ = std::clamp(genere, 0, 3);
  // With the box unticked the fields stay and only the presentation changes, so one set of data
  // can be carried from kind to kind.
  if (CheckBox_iniz->isChecked()) {
    if (UltimaRegMultipla(genere_).isEmpty())
      InizializzaStandard();
    else
      RiempiDaRiga(UltimaRegMultipla(genere_));
  }
  ApplicaGenere();
}

DatiRegMultipla TFormRegMultipla::Dati() const {
  DatiRegMultipla d;
  d.tipo = EditT1->text();
  d.riferimento = EditT2->text();
  d.data = DateTimePickerT1->date();
  d.soloRiferimento = CheckBox2->isChecked();
  d.genere = genere_;
  d.percentualeIva = EditB0->text();
  for (int k = 0; k < RigheRegMultipla; ++k) {
    d.righe[k].inclusa = Incluso[k]->isChecked();
    d.righe[k].importo = Importo[k]->text();
    d.righe[k].conto = Conto[k]->currentText();
    // Normalized again because a code set by a stored line has not passed through the
    // editingFinished handler.
    d.righe[k].codice = NormalizzaCodMov(Codice[k]->text(), true);
    if (DataRiga[k] != nullptr) d.righe[k].data = DataRiga[k]->date();
  }
  d.pagamentoD = CheckBoxPagD1->isChecked();
  d.pagamentoE = CheckBoxPagE1->isChecked();
  // Taken from the control's own visibility, which AggiornaVisibilita sets from row E's tick, the
  // kind and AggiornaContoIncassiOk.
  d.pagamentoEVisibile = !CheckBoxPagE1->isHidden();
  return d;
}

void TFormRegMultipla::Registra() {
  const EsitoRegMultipla esito =
      RegistraRegMultipla(Dati(), SpinEdit1->value(), CheckBox1->isChecked());
  // On any other outcome the window stays open with its fields intact, ready for correction.
  // RegistraRegMultipla has already shown the outcome, so nothing is said here.
  if (esito == EsitoRegMultipla::Registrata && !CheckBox_succ->isChecked()) accept();
}

void ApriRegistrazioniMultiple() {
  if (!ControllaAccesso(13, true, true)) return;
  TSaveContoAttivo conto;
  // Descriptions and code choices switch the active account while the window is open. The inner
  // block destroys the window before the account is restored, so none of its handlers can switch
  // it again.
  SalvaContoAttivo(conto);
  {
    TFormRegMultipla finestra;
    finestra.Prepara();
    QString caption;
    PrefissoCaption(QStringLiteral("Registrazioni su più conti della Prima Nota"), caption);
    finestra.setWindowTitle(caption);
    platform::MostraModale(finestra);
  }
  RipristinaContoAttivo(conto);
}

}  // namespace qo
