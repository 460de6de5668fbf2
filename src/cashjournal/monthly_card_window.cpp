#include "cashjournal/monthly_card_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/card_row_edits.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/movement_codes_window.h"
#include "cashjournal/posting.h"
#include "cashjournal/registration_numbers.h"
#include "cashjournal/standard_registrations.h"
#include "cashjournal/standard_registrations_window.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/grid_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace qo {

namespace {

using platform::CreaControllo;

constexpr int ColData = 0;
constexpr int ColCodice = 1;
constexpr int ColAnnotazione = 2;
constexpr int ColEntrate = 3;
constexpr int ColUscite = 4;
constexpr int ColNumero = 5;
const QString EtichettaBlocco = QStringLiteral("Prima Nota Contabile");

QString Importo(double valore) {
  return FormattaNumero(CodFormatoImportiPn, false, valore);
}

}  // namespace

TFormpScheda::TFormpScheda(QWidget* genitore, int mese, int anno)
    : FinestraModale(genitore, "TFormpScheda", QStringLiteral("Scheda Mensile")),
      Mese(mese),
      Anno(anno) {
  JvSg = new platform::Griglia(this, "JvSg", 6, 151, 1, 0);
  JvSg->ImpostaAltezzaRighe(18);
  ComboBox1 = CreaControllo<QComboBox>(this, "ComboBox1");
  ComboBox2 = CreaControllo<QComboBox>(this, "ComboBox2");
  ComboBox1->setStyleSheet(QStringLiteral("background-color: #FFE1E1"));
  ComboBox2->setStyleSheet(QStringLiteral("background-color: #DCFED6"));
  Label_pos = CreaControllo<QLabel>(this, "Label_pos", QString());
  Label_pos->setMinimumWidth(90);
  CheckBox1 = CreaControllo<QCheckBox>(
      this, "CheckBox1", QStringLiteral("Riporta nelle annotazioni le descr. dei codici"));
  CheckBox4 = CreaControllo<QCheckBox>(this, "CheckBox4",
                                       QStringLiteral("Blocca modifica accidentale della P. Nota"));
  ToolButton4 = CreaControllo<QToolButton>(this, "ToolButton4", QStringLiteral("Salva"));
  ToolButton4->setToolTip(QStringLiteral("Salva i dati e continua"));
  ToolButton11 = CreaControllo<QToolButton>(this, "ToolButton11", QStringLiteral(" Ok "));
  ToolButton11->setToolTip(QStringLiteral("Esce e salva"));
  ToolButton2 = CreaControllo<QToolButton>(this, "ToolButton2", QStringLiteral(" Apri "));
  ToolButton2->setToolTip(QStringLiteral("Consente di aprire una scheda qualsiasi"));
  ToolButton2->setEnabled(!SchedaUnicaOk);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Annulla"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Help"));
  CheckBox8 = CreaControllo<QCheckBox>(this, "CheckBox8",
                                       QStringLiteral("Saltare la digitazione dell'Annotazione"));
  ToolButton6 = CreaControllo<QToolButton>(this, "ToolButton6", QStringLiteral("Cancella"));
  ToolButton6->setToolTip(QStringLiteral("Cancella la Riga attiva"));
  ToolButton12_Dupl =
      CreaControllo<QToolButton>(this, "ToolButton12_Dupl", QStringLiteral("Duplica riga"));
  ToolButton16 = CreaControllo<QToolButton>(this, "ToolButton16", QStringLiteral("Tab."));
  ToolButton16->setToolTip(QStringLiteral("Tabella delle Registrazioni Standard"));
  ToolButton_LegCod =
      CreaControllo<QToolButton>(this, "ToolButton_LegCod", QStringLiteral("Scelta"));
  ToolButton_LegCod->setToolTip(QStringLiteral("Scegli Codice Movimento"));
  JvXPButton_su = CreaControllo<QPushButton>(this, "JvXPButton_su", QStringLiteral("Su"));
  JvXPButton_giu = CreaControllo<QPushButton>(this, "JvXPButton_giu", QStringLiteral("Giù"));
  SpinEdit_NumR = CreaControllo<QSpinBox>(this, "SpinEdit_NumR");
  SpinEdit_NumR->setRange(1, 99999);
  SpinEdit_NumR->setValue(1);
  SpinEdit_NumR->setToolTip(QStringLiteral("Numero di righe da spostare (precedenti)"));
  ToolButton8_Rip = CreaControllo<QToolButton>(this, "ToolButton8_Rip", QStringLiteral("Riporta"));
  ToolButton18 = CreaControllo<QToolButton>(this, "ToolButton18", QStringLiteral("Codici"));
  ComboBox_Pref = CreaControllo<QComboBox>(this, "ComboBox_Pref");
  ComboBox_Pref->setEditable(true);
  ComboBox_Pref->addItems({"<S>", "!", "#", "$", "%", "&", "*", "+", "-", "--->", "-->", "->", "/",
                           "<", "=", "?", "@", "^", "~"});
  ComboBox_Pref->setCurrentIndex(-1);
  SpeedButton_InsPref =
      CreaControllo<QToolButton>(this, "SpeedButton_InsPref", QStringLiteral("+"));
  SpeedButton_DelPref =
      CreaControllo<QToolButton>(this, "SpeedButton_DelPref", QStringLiteral("-"));
  Label19 = CreaControllo<QLabel>(this, "Label19", QStringLiteral("Converti"));
  SpeedButton2 = CreaControllo<QToolButton>(this, "SpeedButton2", QStringLiteral("Lire"));
  SpeedButton2->setToolTip(QStringLiteral("Converte gli importi in Lire"));
  SpeedButton1 = CreaControllo<QToolButton>(this, "SpeedButton1", QStringLiteral("Euro"));
  SpeedButton1->setToolTip(QStringLiteral("Converte gli importi in Euro"));
  for (QWidget* w : std::initializer_list<QWidget*>{Label19, SpeedButton1, SpeedButton2})
    w->setVisible(ComandiConversioneMonetaOk);
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit_NumR, JvXPButton_su, JvXPButton_giu})
    w->setVisible(!ProgressivoSignificativoOk);
  const char* testi[17] = {nullptr,  nullptr,  "Entrate", "del mese", "mesi precedenti",
                           "totale", "Uscite", "Saldo",   "",         "",
                           "",       "",       "",        "",         "",
                           "",       ""};
  auto* totali = new QGridLayout;
  for (int i = 2; i <= 16; ++i) {
    const QByteArray nome = "Label" + QByteArray::number(i);
    Label[std::size_t(i)] =
        CreaControllo<QLabel>(this, nome.constData(), QString::fromUtf8(testi[i]));
    if (i >= 8) Label[std::size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  totali->addWidget(Label[3], 0, 1);
  totali->addWidget(Label[4], 0, 2);
  totali->addWidget(Label[5], 0, 3);
  totali->addWidget(Label[2], 1, 0);
  totali->addWidget(Label[6], 2, 0);
  totali->addWidget(Label[7], 3, 0);
  const int celle[3][3] = {{8, 10, 12}, {9, 11, 13}, {14, 15, 16}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) totali->addWidget(Label[std::size_t(celle[r][c])], r + 1, c + 1);
  auto* pannello = Contenitore(
      platform::LayoutRiga({CreaControllo<QLabel>(this, "Label_pos2", QStringLiteral("Posizione")),
                            Label_pos, platform::Elastico{}, BitBtn2, BitBtn1, BitBtn3}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga({ToolButton2, ToolButton4, ToolButton11, ToolButton6, ToolButton12_Dupl,
                             ToolButton8_Rip, ToolButton16, ToolButton_LegCod, ToolButton18,
                             platform::Elastico{}}),
       platform::LayoutRiga({CheckBox1, CheckBox4, CheckBox8, platform::Elastico{}}), JvSg,
       platform::LayoutRiga({SpinEdit_NumR, JvXPButton_su, JvXPButton_giu, platform::Spazio{20},
                             Label19, SpeedButton2, SpeedButton1, platform::Spazio{20},
                             ComboBox_Pref, SpeedButton_InsPref, SpeedButton_DelPref,
                             platform::Elastico{}}),
       platform::LayoutRiga(
           {platform::LayoutColonna(
                {CreaControllo<QLabel>(this, "Label17", QStringLiteral("Codici entrate")),
                 ComboBox2, CreaControllo<QLabel>(this, "Label1", QStringLiteral("Codici uscite")),
                 ComboBox1}),
            platform::Spazio{20}, totali}),
       pannello});
  resize(900, 620);

  const QStringList titoli = {SchedaUnicaOk ? QStringLiteral("data") : QStringLiteral("gg"),
                              QStringLiteral("Codice"),
                              QStringLiteral("Annotazione"),
                              QStringLiteral("Entrate"),
                              QStringLiteral("Uscite"),
                              QStringLiteral("N.Progressivo")};
  JvSg->Modello().ImpostaRiga(0, titoli);
  for (int c : {ColEntrate, ColUscite}) JvSg->ImpostaAllineamento(c, Qt::AlignRight);
  const int larghezze[6] = {SchedaUnicaOk ? 90 : 40, 60, 380, 120, 120, 70};
  for (int c = 0; c < 6; ++c) JvSg->ImpostaLarghezzaColonna(c, larghezze[c]);
  for (int i : {3, 4, 5, 10, 11, 12, 13, 15, 16}) Label[std::size_t(i)]->setVisible(!SchedaUnicaOk);
  const QString caption = SchedaUnicaOk
                              ? QStringLiteral("Scheda - ") + DesContoAttivo
                              : QStringLiteral("Scheda di ") + NomeMese(Mese) + QLatin1Char(' ') +
                                    QString::number(Anno) + QStringLiteral(" - ") + DesContoAttivo;
  setWindowTitle(PrefissoFinestre + caption);

  CaricaCodiciMov(PercorsoCodiciMov(), true);
  for (const RecCodMov& c : std::as_const(ListaCodiciMov))
    (CodMovEntrata(c.Codice) ? ComboBox2 : ComboBox1)->addItem(c.Descrizione);
  ImpostaAspettoGriglia(*JvSg);
  Carica();

  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    const QString codice = JvSg->Cella(ColCodice, riga).trimmed();
    const bool evidenziata = (!codice.isEmpty() && TestoVuoto(JvSg->Cella(ColEntrate, riga)) &&
                              TestoVuoto(JvSg->Cella(ColUscite, riga))) ||
                             JvSg->Cella(ColAnnotazione, riga).contains(QStringLiteral("<S>"));
    int sfondo = evidenziata ? 0xA0DBFE : riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    if (colonna == ColData) sfondo = CambiaLuminosita(sfondo, -12);
    if (colonna == ColEntrate || colonna == ColUscite) sfondo = CambiaLuminosita(sfondo, -6);
    const int testo = colonna == ColEntrate ? 0x008000 : colonna == ColUscite ? 0x0000FF : 0;
    DisegnaCellaGrigliaJv(
        *JvSg, colonna, riga,
        colonna != ColAnnotazione && colonna != ColEntrate && colonna != ColUscite,
        colonna == ColEntrate || colonna == ColUscite, a, sfondo, testo, -1);
  };
  JvSg->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
    if (JvSg->currentRow() < 1) return false;
    JvSg->ConcludiModifica();
    NotaCellaModificata();
    AvanzaCellaScheda();
    return true;
  };
  JvSg->setContextMenuPolicy(Qt::ActionsContextMenu);
  JvSg->setContextMenuPolicy(Qt::ActionsContextMenu);
  const std::pair<const char*, const char*> voci[] = {
      {"CancellaRigaAttiva1", "Cancella la Riga attiva"},
      {"DuplicaRigaAttiva1", "Duplica la Riga attiva"},
      {"CancellaTutteRighe1", "Cancella Tutte le righe"},
      {"TabellaRegistrazioni1", "Tabella delle Registrazioni Standard"},
      {"ScegliCodice1", "Scegli Codice Movimento"},
      {"InvertiNegativi1", "Inverti i successivi importi Negativi"}};
  QAction* azioni[6] = {};
  for (int i = 0; i < 6; ++i) {
    azioni[i] = new QAction(QString::fromUtf8(voci[i].second), this);
    azioni[i]->setObjectName(QLatin1String(voci[i].first));
    JvSg->addAction(azioni[i]);
  }
  CancellaTutte = azioni[2];
  connect(azioni[0], &QAction::triggered, this, &TFormpScheda::CancellaRigaScheda);
  connect(azioni[1], &QAction::triggered, this, &TFormpScheda::DuplicaRigaScheda);
  connect(azioni[2], &QAction::triggered, this, &TFormpScheda::CancellaTutteLeRighe);
  connect(azioni[3], &QAction::triggered, this, &TFormpScheda::ApplicaRegistrazioneStandard);
  connect(azioni[4], &QAction::triggered, this, [this] { ScegliCodiceRiga(false); });
  InvertiNegativi = azioni[5];
  connect(azioni[5], &QAction::triggered, this, &TFormpScheda::InvertiImportiNegativi);
  connect(ToolButton8_Rip, &QToolButton::clicked, this, &TFormpScheda::RiportaDescrizione);
  connect(ToolButton18, &QToolButton::clicked, this, [this] {
    GestisciCodiciMov(false);
    RiempiCombiCodici();
  });
  connect(SpeedButton_InsPref, &QToolButton::clicked, this, [this] { InserisciPrefisso(true); });
  connect(SpeedButton_DelPref, &QToolButton::clicked, this, [this] { InserisciPrefisso(false); });
  connect(ComboBox_Pref, &QComboBox::editTextChanged, this, &TFormpScheda::AggiornaComandi);
  // A double click chooses the code through the code groups, when there are groups.
  connect(JvSg, &platform::Griglia::cellDoubleClicked, this, [this](int riga) {
    if (riga >= 1 && GruppiCodMovDisponibili()) ScegliCodiceRiga(true);
  });
  connect(ToolButton6, &QToolButton::clicked, this, &TFormpScheda::CancellaRigaScheda);
  connect(ToolButton12_Dupl, &QToolButton::clicked, this, &TFormpScheda::DuplicaRigaScheda);
  connect(ToolButton16, &QToolButton::clicked, this, &TFormpScheda::ApplicaRegistrazioneStandard);
  connect(ToolButton_LegCod, &QToolButton::clicked, this, [this] { ScegliCodiceRiga(false); });
  connect(JvXPButton_su, &QPushButton::clicked, this, [this] { SpostaBloccoRighe(false); });
  connect(JvXPButton_giu, &QPushButton::clicked, this, [this] { SpostaBloccoRighe(true); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { ConvertiImportiScheda(true); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { ConvertiImportiScheda(false); });
  // A cell written in any way is a change of the card, so closing asks to save it.
  connect(JvSg, &platform::Griglia::cellChanged, this, [this] { Modificato = true; });
  connect(JvSg, &platform::Griglia::currentCellChanged, this, [this] {
    NotaCellaModificata();
    AggiornaRigaAttiva();
    AggiornaComandi();
    const int riga = JvSg->currentRow();
    JvXPButton_su->setEnabled(riga > 1);
    JvXPButton_giu->setEnabled(riga < JvSg->rowCount() - 1);
  });
  connect(ComboBox1, &QComboBox::textActivated, this,
          [this](const QString& d) { ImpostaCodiceRiga(QString(), d, false, true); });
  connect(ComboBox2, &QComboBox::textActivated, this,
          [this](const QString& d) { ImpostaCodiceRiga(QString(), d, true, true); });
  connect(CheckBox4, &QCheckBox::clicked, this, &TFormpScheda::AggiornaComandi);
  connect(ToolButton4, &QToolButton::clicked, this, [this] {
    Salva();
    JvSg->setFocus();
  });
  connect(ToolButton11, &QToolButton::clicked, this, [this] {
    if (!Salva()) return;
    Salvato = true;
    chiudendo_ = true;
    accept();
  });
  connect(ToolButton2, &QToolButton::clicked, this, [this] {
    // The close request runs first (the save question); another card is then chosen.
    if (Modificato && !CheckBox4->isChecked()) {
      switch (ChiediSalvaModifiche()) {
        case 1:
          if (!Salva()) return;
          Salvato = true;
          break;
        case 2:
          break;
        default:
          return;
      }
    }
    if (!ScegliSchedaPnota(QString(), true)) return;
    Riapri = true;
    chiudendo_ = true;
    reject();
  });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormpScheda::BitBtn1Click);
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn2, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("prima_nota\\scheda.html")); });
  CreaComandiTrasferimento();
  AggiornaComandi();
}

RigaScheda TFormpScheda::Riga(int riga) const {
  return {JvSg->Cella(ColData, riga),        JvSg->Cella(ColCodice, riga),
          JvSg->Cella(ColAnnotazione, riga), JvSg->Cella(ColEntrate, riga),
          JvSg->Cella(ColUscite, riga),      JvSg->Cella(ColNumero, riga)};
}

void TFormpScheda::ImpostaRiga(int riga, const RigaScheda& r) {
  JvSg->Modello().ImpostaRiga(riga,
                              {r.Data, r.Codice, r.Annotazione, r.Entrate, r.Uscite, r.NumReg});
}

int TFormpScheda::NumeroRigheScheda() const {
  for (int r = JvSg->rowCount() - 1; r >= 1; --r)
    if (!TestoVuoto(JvSg->Cella(ColData, r)) || !TestoVuoto(JvSg->Cella(ColCodice, r))) return r;
  return 0;
}

QList<RigaScheda> TFormpScheda::Righe() const {
  QList<RigaScheda> righe;
  const int n = NumeroRigheScheda();
  for (int r = 1; r <= n; ++r) righe.append(Riga(r));
  return righe;
}

void TFormpScheda::Carica() {
  platform::CursoreAttesaGuardia attesa;
  QList<RigaScheda> righe;
  CaricaRigheScheda(Mese, Anno, righe);
  EntratePrecedenti = UscitePrecedenti = 0;
  if (!SchedaUnicaOk && CaricaSaldiConto(NumContoAttivo, Anno)) {
    EntratePrecedenti = TotaleEntrateMesi(Mese - 1);
    UscitePrecedenti = TotaleUsciteMesi(Mese - 1);
  }
  const int n = int(righe.size());
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    if (n > 60) JvSg->setRowCount(n + 150);
    SvuotaRigheGriglia(*JvSg, 1);
    for (int i = 0; i < n && i + 1 < JvSg->rowCount(); ++i) ImpostaRiga(i + 1, righe.at(i));
  }
  Modificato = false;
  if (n > 0) JvSg->setCurrentCell(std::min(n + 1, JvSg->rowCount() - 1), ColData);
  CalcolaTotali(n);
  Modificato = false;
}

void TFormpScheda::CalcolaTotali(int k) {
  const TotaliScheda t = CalcolaTotaliScheda(Righe(), k);
  if (t.importoErrato) MostraErrore(QStringLiteral("Importo errato"));
  const double totE = t.entrate + EntratePrecedenti;
  const double totU = t.uscite + UscitePrecedenti;
  const std::pair<int, double> valori[] = {{8, t.entrate},
                                           {9, t.uscite},
                                           {14, t.entrate - t.uscite},
                                           {10, EntratePrecedenti},
                                           {11, UscitePrecedenti},
                                           {15, EntratePrecedenti - UscitePrecedenti},
                                           {12, totE},
                                           {13, totU},
                                           {16, totE - totU}};
  for (const auto& [n, v] : valori) Label[std::size_t(n)]->setText(Importo(v));
}

void TFormpScheda::AggiornaRigaDaCodice(int riga) {
  if (riga < 1) return;
  const QString codice = JvSg->Cella(ColCodice, riga).trimmed().toUpper();
  const QString descrizione = DescrizioneCodMovLista(codice);
  if (CheckBox1->isChecked() && TestoVuoto(JvSg->Cella(ColAnnotazione, riga)) &&
      !descrizione.isEmpty())
    JvSg->ImpostaCella(ColAnnotazione, riga, TogliParentesiQuadre(descrizione).trimmed());
  const bool entrata = CodMovEntrata(codice);
  QComboBox* mostra = entrata ? ComboBox2 : ComboBox1;
  (entrata ? ComboBox1 : ComboBox2)->setCurrentIndex(-1);
  SelezionaComboTestoOk(mostra, descrizione);
  // A default amount written between square brackets in the code's description.
  const QString traQuadre = TestoTraParentesiQuadre(descrizione).trimmed();
  bool errore = false;
  const double predefinito =
      traQuadre.isEmpty() ? 0.0 : ConvertiRealeFlag(traQuadre, CodFormatoImportiPn, errore);
  const int colonna = entrata ? ColEntrate : ColUscite;
  if (!errore && predefinito != 0 && TestoVuoto(JvSg->Cella(colonna, riga)) &&
      !codice.startsWith('X')) {
    JvSg->ImpostaCella(colonna, riga, Importo(predefinito));
    Modificato = true;
  }
}

void TFormpScheda::AggiornaRigaAttiva() {
  const int riga = JvSg->currentRow();
  if (riga < 1) return;
  AggiornaRigaDaCodice(riga);
  CalcolaTotali(riga);
  if (RigaDaSalvare(Riga(riga)) && TestoVuoto(JvSg->Cella(ColNumero, riga)) &&
      !CheckBox4->isChecked())
    JvSg->ImpostaCella(ColNumero, riga, NumeroRegSeVuoto(QString(), true));
  Label_pos->setText(QString::number(riga) + QLatin1Char('/') + QString::number(JvSg->rowCount()));
}

void TFormpScheda::AggiornaComandi() {
  const bool modifica = !CheckBox4->isChecked();
  JvSg->ImpostaModifica(modifica);
  JvSg->ImpostaSelezioneRiga(!modifica);
  ComboBox1->setEnabled(modifica);
  ComboBox2->setEnabled(modifica);
  ToolButton11->setEnabled(modifica);
  ToolButton4->setEnabled(modifica);
  BitBtn1->setEnabled(modifica);
  const int riga = JvSg->currentRow();
  const bool completa =
      riga >= 1 && !JvSg->Cella(ColData, riga).isEmpty() && !JvSg->Cella(ColCodice, riga).isEmpty();
  for (QWidget* w : std::initializer_list<QWidget*>{ToolButton6, ToolButton16})
    w->setEnabled(modifica);
  for (QWidget* w : std::initializer_list<QWidget*>{ToolButton8_Rip, ToolButton12_Dupl})
    w->setEnabled(modifica && completa);
  const bool prefisso = modifica && !ComboBox_Pref->currentText().isEmpty();
  SpeedButton_InsPref->setEnabled(prefisso);
  SpeedButton_DelPref->setEnabled(prefisso);
}

bool TFormpScheda::Salva() {
  JvSg->ConcludiModifica();
  NotaCellaModificata();
  int rigaErrata = -1;
  bool ok = false;
  {
    platform::CursoreAttesaGuardia attesa;
    ok = SalvaRigheScheda(Righe(), Mese, Anno, rigaErrata);
  }
  if (!ok) {
    // The row whose day or date is not one: its cell is selected for correction.
    if (rigaErrata >= 0) JvSg->setCurrentCell(rigaErrata + 1, ColData);
    return false;
  }
  ScriviLog(LogPrimaNotaCassa, QStringLiteral("Mod. ") + windowTitle(), 52);
  Modificato = false;
  return true;
}

void TFormpScheda::BitBtn1Click() {
  if (Conversioni != 0 &&
      !Conferma(QStringLiteral("C'è stata una conversione Euro-Lire, vuoi lo stesso salvare")))
    return;
  if (!Salva()) return;
  Salvato = true;
  chiudendo_ = true;
  accept();
}

void TFormpScheda::done(int esito) {
  JvSg->ConcludiModifica();
  NotaCellaModificata();
  if (!chiudendo_ && Modificato && !CheckBox4->isChecked()) {
    const bool chiudi = SalvaModificheAllaChiusura([this] {
      if (!Salva()) return false;
      Salvato = true;
      return true;
    });
    if (!chiudi) return;
  }
  chiudendo_ = true;
  FinestraModale::done(esito);
}

bool TFormpScheda::ModificaConsentita() const {
  return !CheckBox4->isChecked();
}

void TFormpScheda::NotaCellaModificata() {
  const int riga = JvSg->currentRow();
  const int colonna = JvSg->currentColumn();
  if (rigaMemo_ >= 1 && rigaMemo_ < JvSg->rowCount() && colonnaMemo_ >= 0 &&
      JvSg->Cella(colonnaMemo_, rigaMemo_) != testoMemo_)
    ConvalidaCellaScheda(colonnaMemo_, rigaMemo_);
  rigaMemo_ = riga;
  colonnaMemo_ = colonna;
  testoMemo_ = riga >= 0 && colonna >= 0 ? JvSg->Cella(colonna, riga) : QString();
}

void TFormpScheda::AssegnaNumeroProgressivo(int riga) {
  if (riga >= 1 && RigaDaSalvare(Riga(riga)) && TestoVuoto(JvSg->Cella(ColNumero, riga)))
    JvSg->ImpostaCella(ColNumero, riga, NumeroRegSeVuoto(QString(), true));
}

void TFormpScheda::SistemaImporti(int riga) {
  RigaScheda r = Riga(riga);
  SistemaColonneImporto(r);
  JvSg->ImpostaCella(ColEntrate, riga, r.Entrate);
  JvSg->ImpostaCella(ColUscite, riga, r.Uscite);
}

void TFormpScheda::ConvalidaCellaScheda(int colonna, int riga) {
  if (!ModificaConsentita() || riga < 1) return;
  CompletaCellaGrigliaJv(*JvSg, colonna, riga, 1);
  if (colonna == ColCodice && JvSg->Cella(ColCodice, riga).trimmed() == QStringLiteral("*")) {
    JvSg->ImpostaCella(ColCodice, riga, QString());
    ScegliCodiceRiga(true);
  }
  if (colonna == ColData) {
    bool errore = false;
    JvSg->ImpostaCella(ColData, riga,
                       ConvalidaGiornoScheda(JvSg->Cella(ColData, riga), SchedaUnicaOk, errore));
  }
  if (colonna == ColCodice) {
    QString testo = JvSg->Cella(ColCodice, riga);
    if (TestoVuoto(testo) && riga > 1) testo = JvSg->Cella(ColCodice, riga - 1);
    const QString codice = CercaCodMov(testo);
    JvSg->ImpostaCella(ColCodice, riga,
                       codice.isEmpty() ? QString() : NormalizzaCodMov(codice, true).left(5));
  }
  AssegnaNumeroProgressivo(riga);
  if (colonna == ColEntrate || colonna == ColUscite) {
    QString testo;
    RiformattaNumeroAvvisa(JvSg->Cella(colonna, riga), CodFormatoImportiPn, testo);
    JvSg->ImpostaCella(colonna, riga, testo);
  }
  if (colonna == ColCodice || colonna == ColEntrate || colonna == ColUscite) SistemaImporti(riga);
  Modificato = true;
}

void TFormpScheda::ImpostaCodiceRiga(const QString& codice, const QString& descrizione,
                                     bool entrata, bool cerca) {
  const QString scelto = cerca ? CercaCodMovDaDescr(descrizione, entrata) : codice;
  const int riga = JvSg->currentRow();
  if (TestoVuoto(scelto) || riga < 1 || !ModificaConsentita()) return;
  JvSg->ImpostaCella(ColCodice, riga, scelto);
  AggiornaRigaDaCodice(riga);
  SistemaImporti(riga);
  Modificato = true;
  JvSg->setFocus();
}

void TFormpScheda::ScegliCodiceRiga(bool gruppi) {
  const QString codice =
      gruppi ? ScegliCodMovGruppo(false, true, false) : ScegliCodMovTabella(false, true, false);
  if (codice.isEmpty()) {
    CaricaCodiciMov(PercorsoCodiciMov(), true);
    return;
  }
  RiempiCombiCodici();
  ImpostaCodiceRiga(codice, DescrCodMovScelto, CodMovEntrata(codice), false);
  const int riga = JvSg->currentRow();
  if (riga >= 1) JvSg->setCurrentCell(riga, ColAnnotazione);
}

void TFormpScheda::AvanzaCellaScheda() {
  const int riga = JvSg->currentRow();
  int c = JvSg->currentColumn();
  if (riga < 1) return;
  if (CheckBox8->isChecked() && c == ColCodice) c = ColAnnotazione;
  if (CodMovEntrata(JvSg->Cella(ColCodice, riga))) {
    if (c == ColEntrate) c = ColUscite;
  } else if (c == ColAnnotazione) {
    c = ColEntrate;
  }
  if (c < ColUscite) {
    JvSg->setCurrentCell(riga, c + 1);
  } else if (c == ColUscite && riga + 1 < JvSg->rowCount()) {
    JvSg->setCurrentCell(riga + 1, ColData);
    AggiornaRigaAttiva();
  }
}

void TFormpScheda::ApplicaRegistrazioneStandard() {
  const int riga = JvSg->currentRow();
  if (riga < 1 || !ModificaConsentita()) return;
  JvSg->ConcludiModifica();
  const RegistrazioneStandard attuale{
      JvSg->Cella(ColAnnotazione, riga), JvSg->Cella(ColData, riga),   JvSg->Cella(ColCodice, riga),
      JvSg->Cella(ColEntrate, riga),     JvSg->Cella(ColUscite, riga), QString()};
  const QString testo = TestoRegistrazione(attuale);
  const QString scelto =
      ApriTabellaRegistrazioni(QStringLiteral("Tabella relativa al conto: ") + DesContoAttivo,
                               NomeTabellaRegistrazioni(), testo);
  if (scelto == testo) return;
  const RegistrazioneStandard r = RegistrazioneDaTesto(scelto);
  JvSg->ImpostaCella(ColAnnotazione, riga, r.Annotazione);
  if (!TestoVuoto(r.Data)) {
    bool errore = false;
    JvSg->ImpostaCella(ColData, riga, ConvalidaGiornoScheda(r.Data, SchedaUnicaOk, errore));
  }
  JvSg->ImpostaCella(ColCodice, riga, r.Codice);
  QString importo;
  RiformattaNumeroAvvisa(r.Entrate, CodFormatoImportiPn, importo);
  JvSg->ImpostaCella(ColEntrate, riga, importo);
  RiformattaNumeroAvvisa(r.Uscite, CodFormatoImportiPn, importo);
  JvSg->ImpostaCella(ColUscite, riga, importo);
  JvSg->ImpostaCella(ColNumero, riga, NumeroRegSeVuoto(QString(), true));
  if (!TestoVuoto(JvSg->Cella(ColEntrate, riga)) || !TestoVuoto(JvSg->Cella(ColUscite, riga))) {
    SistemaImporti(riga);
    if (riga + 1 < JvSg->rowCount()) JvSg->setCurrentCell(riga + 1, ColData);
  } else if (TestoVuoto(r.Annotazione)) {
    JvSg->setCurrentCell(riga, ColAnnotazione);
  } else {
    JvSg->setCurrentCell(riga, CodMovEntrata(r.Codice) ? ColEntrate : ColUscite);
  }
  AggiornaRigaAttiva();
  Modificato = true;
  NotaCellaModificata();
}

void TFormpScheda::DuplicaRigaScheda() {
  const int riga = JvSg->currentRow();
  if (riga < 1 || riga + 1 >= JvSg->rowCount() || !ModificaConsentita()) return;
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    for (int r = JvSg->rowCount() - 1; r > riga + 1; --r) ImpostaRiga(r, Riga(r - 1));
    RigaScheda copia = Riga(riga);
    copia.NumReg = NumeroRegSeVuoto(QString(), true);
    ImpostaRiga(riga + 1, copia);
  }
  Modificato = true;
  NotaCellaModificata();
}

void TFormpScheda::CancellaRigaScheda() {
  const int riga = JvSg->currentRow();
  if (riga < 1 || !ModificaConsentita()) return;
  ImpostaRiga(riga, RigaScheda{});
  Modificato = true;
  AggiornaRigaAttiva();
  NotaCellaModificata();
}

void TFormpScheda::CancellaTutteLeRighe() {
  if (!ModificaConsentita() ||
      !Conferma(QStringLiteral("Confermi la cancellazione di tutte le righe")))
    return;
  const int n = NumeroRigheScheda();
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    for (int r = 1; r <= n; ++r) ImpostaRiga(r, RigaScheda{});
  }
  // The emptied card must reach the file at the next save, so the change is noted.
  Modificato = true;
  NotaCellaModificata();
}

void TFormpScheda::SpostaBloccoRighe(bool giu) {
  const int riga = JvSg->currentRow();
  if (riga < 1 || !ModificaConsentita()) return;
  QList<RigaScheda> righe;
  for (int r = 1; r < JvSg->rowCount(); ++r) righe.append(Riga(r));
  const int nuova = qo::SpostaBloccoRighe(righe, riga - 1, SpinEdit_NumR->value(), giu);
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    for (int r = 1; r < JvSg->rowCount(); ++r) ImpostaRiga(r, righe.at(r - 1));
  }
  JvSg->setCurrentCell(nuova + 1, std::max(JvSg->currentColumn(), 0));
  JvXPButton_su->setEnabled(nuova + 1 > 1);
  JvXPButton_giu->setEnabled(nuova + 1 < JvSg->rowCount() - 1);
  Modificato = true;
  NotaCellaModificata();
}

void TFormpScheda::ConvertiImportiScheda(bool euro) {
  Conversioni += euro ? 1 : -1;
  QList<RigaScheda> righe = Righe();
  bool errato = false;
  qo::ConvertiImportiScheda(righe, euro, EntratePrecedenti, UscitePrecedenti, errato);
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    for (qsizetype i = 0; i < righe.size(); ++i) ImpostaRiga(int(i) + 1, righe.at(i));
  }
  CalcolaTotali(NumeroRigheScheda());
  SegnalaDatiErrati(errato, QString());
  NotaCellaModificata();
}

void TFormpScheda::RiempiCombiCodici() {
  ComboBox1->clear();
  ComboBox2->clear();
  CaricaCodiciMov(PercorsoCodiciMov(), true);
  for (const RecCodMov& c : std::as_const(ListaCodiciMov))
    (CodMovEntrata(c.Codice) ? ComboBox2 : ComboBox1)->addItem(c.Descrizione);
}

void TFormpScheda::RiportaDescrizione() {
  const int riga = JvSg->currentRow();
  if (riga < 1 || !ModificaConsentita()) return;
  const QString descrizione =
      (CodMovEntrata(JvSg->Cella(ColCodice, riga)) ? ComboBox2 : ComboBox1)->currentText();
  JvSg->ImpostaCella(ColAnnotazione, riga,
                     (JvSg->Cella(ColAnnotazione, riga) + QStringLiteral("   ") +
                      TogliParentesiQuadre(descrizione))
                         .trimmed());
  Modificato = true;
  NotaCellaModificata();
}

void TFormpScheda::InvertiImportiNegativi() {
  const int riga = JvSg->currentRow();
  if (riga < 1 || !ModificaConsentita()) return;
  const int n = NumeroRigheScheda();
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    for (int r = riga; r <= n; ++r)
      for (int c : {ColEntrate, ColUscite})
        JvSg->ImpostaCella(c, r, QString(JvSg->Cella(c, r)).remove(QLatin1Char('-')));
  }
  Modificato = true;
  NotaCellaModificata();
}

void TFormpScheda::InserisciPrefisso(bool inserisci) {
  const int riga = JvSg->currentRow();
  const QString prefisso = ComboBox_Pref->currentText();
  if (riga < 1 || prefisso.isEmpty() || !ModificaConsentita()) return;
  const QString annotazione = JvSg->Cella(ColAnnotazione, riga);
  if (inserisci)
    JvSg->ImpostaCella(ColAnnotazione, riga, prefisso + QLatin1Char(' ') + annotazione);
  else if (annotazione.startsWith(prefisso))
    JvSg->ImpostaCella(ColAnnotazione, riga, annotazione.mid(prefisso.size()).trimmed());
  NotaCellaModificata();
}

bool VisualizzaSchedaMensile() {
  TSaveContoAttivo conto;
  SalvaContoAttivo(conto);
  bool salvato = false;
  bool riapri = false;
  do {
    riapri = false;
    if (!AccessoContoPrimaNota(13, true, true,
                               QStringLiteral("P") + CodMovUltime3(NumContoAttivo))) {
      salvato = false;
      break;
    }
    const int mese = MeseContoAttivo >= 1 && MeseContoAttivo <= 12 ? MeseContoAttivo : MeseLavoro;
    const int anno = AnnoContoAttivo > 0 ? AnnoContoAttivo : AnnoLavoro;
    const QString percorso = PercorsoSchedaConto(mese, anno);
    if (!BloccaArchivio(percorso, EtichettaBlocco)) break;
    {
      TFormpScheda finestra(nullptr, mese, anno);
      platform::MostraModale(finestra);
      salvato = finestra.Salvato;
      riapri = finestra.Riapri;
    }
    SbloccaArchivio(percorso);
    SvuotaCodiciMov();
  } while (riapri);
  RipristinaContoAttivo(conto);
  return salvato;
}

}  // namespace qo
