#include "cashjournal/monthly_card_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/posting.h"
#include "cashjournal/registration_numbers.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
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

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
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
      {platform::LayoutRiga(
           {ToolButton2, ToolButton4, ToolButton11, CheckBox1, CheckBox4, platform::Elastico{}}),
       JvSg,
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
    JvSg->ConcludiModifica();
    const int riga = JvSg->currentRow();
    const int colonna = JvSg->currentColumn();
    if (riga < 1) return false;
    if (colonna == ColCodice) {
      const QString codice = NormalizzaCodMov(JvSg->Cella(ColCodice, riga), true);
      JvSg->ImpostaCella(ColCodice, riga, codice);
      AggiornaRigaDaCodice(riga);
    }
    RigaScheda r = Riga(riga);
    SistemaColonneImporto(r);
    ImpostaRiga(riga, r);
    Modificato = true;
    if (colonna < ColUscite)
      JvSg->setCurrentCell(riga, colonna + 1);
    else if (riga + 1 < JvSg->rowCount())
      JvSg->setCurrentCell(riga + 1, ColData);
    AggiornaRigaAttiva();
    return true;
  };
  connect(JvSg, &platform::Griglia::cellChanged, this, [this] { Modificato = true; });
  connect(JvSg, &platform::Griglia::currentCellChanged, this, [this] { AggiornaRigaAttiva(); });
  connect(ComboBox1, &QComboBox::textActivated, this, [this](const QString& d) {
    const int riga = JvSg->currentRow();
    const QString codice = CercaCodMovDaDescr(d, false);
    if (riga < 1 || codice.isEmpty()) return;
    CaricaCodiciMov(PercorsoCodiciMov(), true);
    JvSg->ImpostaCella(ColCodice, riga, codice);
    AggiornaRigaDaCodice(riga);
  });
  connect(ComboBox2, &QComboBox::textActivated, this, [this](const QString& d) {
    const int riga = JvSg->currentRow();
    const QString codice = CercaCodMovDaDescr(d, true);
    if (riga < 1 || codice.isEmpty()) return;
    JvSg->ImpostaCella(ColCodice, riga, codice);
    AggiornaRigaDaCodice(riga);
  });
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
}

bool TFormpScheda::Salva() {
  JvSg->ConcludiModifica();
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
  if (!Salva()) return;
  Salvato = true;
  chiudendo_ = true;
  accept();
}

void TFormpScheda::done(int esito) {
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
