#include "registry/tables/control_helpers.h"

#include "foundation/dates/dates.h"
#include "foundation/text/check_character.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/external_programs.h"
#include "foundation/windows/grids/table_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/row_column_labels.h"
#include "registry/tables/table_services.h"
#include "registry/tables/table_window.h"
#include "registry/windows/categories.h"

#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>

namespace qo {

namespace {

void Spunta(QListWidget& lista, int i, bool stato) {
  QListWidgetItem* voce = lista.item(i);
  voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
  voce->setCheckState(stato ? Qt::Checked : Qt::Unchecked);
}

bool Spuntata(const QListWidget& lista, int i) {
  return lista.item(i)->checkState() == Qt::Checked;
}

// The items of a combo replaced, keeping the selected index.
void SostituisciVoci(QComboBox& combo, const QStringList& voci) {
  const int indice = combo.currentIndex();
  combo.clear();
  combo.addItems(voci);
  combo.setCurrentIndex(std::min(indice, int(combo.count()) - 1));
}

QDate DataDa(double x) {
  return DateTimeInQDate(x);
}

void ImpostaDate(QDateEdit& da, QDateEdit& a, double inizio, double fine) {
  da.setDate(DataDa(inizio));
  a.setDate(DataDa(fine));
}

}  // namespace

// --- Check lists.

void ImpostaSpunteLista(QListWidget& lista, const QString& flags) {
  for (int i = 0; i < lista.count(); ++i) Spunta(lista, i, FlagSAttivo(flags, i));
}

void ImpostaSpunteLista3(QListWidget& lista, const QString& flags) {
  for (int i = 0; i < lista.count(); ++i) Spunta(lista, i, FlagSImpostato(flags, i));
}

QString LeggiSpunteLista(const QListWidget& lista) {
  QString flags;
  for (int i = 0; i < lista.count(); ++i) flags += FlagInSN(Spuntata(lista, i));
  return flags;
}

bool TutteSpuntate(const QListWidget& lista) {
  for (int i = 0; i < lista.count(); ++i)
    if (!Spuntata(lista, i)) return false;
  return true;
}

void InvertiSpunteLista(QListWidget& lista) {
  if (lista.count() == 0) return;
  const bool stato = !Spuntata(lista, 0);
  SpuntaTuttiLista(lista, stato);
}

void SpuntaTuttiLista(QListWidget& lista, bool stato) {
  for (int i = 0; i < lista.count(); ++i) Spunta(lista, i, stato);
}

int ContaSpunte(const QListWidget& lista) {
  int n = 0;
  for (int i = 0; i < lista.count(); ++i) n += Spuntata(lista, i) ? 1 : 0;
  return n;
}

bool VoceMenuAttiva(const QAction& voce) {
  return voce.isVisible() && voce.isEnabled();
}

// --- Document series.

namespace {

QStringList NomiBollettari() {
  return ServiziTabelle().NomiBollettari();
}

}  // namespace

void RiempiRadioBollettari(platform::GruppoRadio& gruppo, int altezza, bool adatta) {
  RiempiRadioBollettari(gruppo, NomiBollettari(), altezza, adatta);
}

void RiempiRadioBollettari(platform::GruppoRadio& gruppo, const QStringList& nomi, int altezza,
                           bool adatta) {
  if (altezza <= 0) altezza = gruppo.height();
  const int n = int(nomi.size());
  const int righe = altezza / 18 - 1;
  if (adatta && n < righe) gruppo.setFixedHeight(LimitaValore(19 * (n + 1), 45, altezza));
  gruppo.ImpostaColonne(righe < n - 1 ? 2 : 1);
  gruppo.ImpostaVoci(nomi);
}

void RiempiElencoBollettari(QComboBox& elenco) {
  elenco.clear();
  elenco.addItems(NomiBollettari());
}

void MostraListaBollettari(QGroupBox& riquadro, QListWidget& lista) {
  riquadro.setVisible(!ServiziTabelle().BollettarioUnico());
  if (ServiziTabelle().BollettarioUnico()) return;
  lista.clear();
  lista.addItems(NomiBollettari());
  for (int i = 0; i < lista.count(); ++i) Spunta(lista, i, false);
  const int corrente = ServiziTabelle().BollettarioCorrente();
  if (corrente >= 0 && corrente <= 11 && corrente < lista.count()) Spunta(lista, corrente, true);
}

// --- Combos.

bool RiempiComboCategorie(QComboBox& combo, int tipo, int modo, bool mostra, bool asterisco) {
  combo.clear();
  if (tipo >= 0 && tipo < NumTipiCategoria) {
    for (int n = 1; n <= MaxCategorie; ++n) {
      const QString& nome = TabellaCategorie[std::size_t(tipo)][std::size_t(n)];
      if (TestoVuoto(nome)) continue;
      if (!asterisco && nome.trimmed().startsWith(QLatin1Char('*'))) continue;
      combo.addItem(CategoriaConNumero(tipo, n, modo));
    }
  }
  if (mostra)
    combo.setVisible(combo.count() > 0 &&
                     !NomeTipoCategoria(tipo).trimmed().startsWith(QLatin1Char('*')));
  return !combo.isHidden();
}

void RiempiComboTipiPagamento(QComboBox& combo) {
  QStringList voci;
  for (int t = 0; t < 6; ++t) voci << NomeTipoPagamentoPers(t);
  SostituisciVoci(combo, voci);
}

void RiempiComboColonneAgg(QComboBox& combo) {
  QStringList voci = {QStringLiteral("< Nessuna >")};
  for (int n = 1; n <= 12; ++n) voci << EtichettaColonnaAgg(QStringLiteral("Colonna agg. "), n);
  SostituisciVoci(combo, voci);
}

QString NomeMagazzinoNumero(int n, int modo) {
  // A category of kind 5 names the warehouse only when it has a name: the number that mode 1
  // puts in front of it is no name.
  if (!CategoriaConNumero(5, n, 2).isEmpty()) return CategoriaConNumero(5, n, modo);
  const RecArchivio* articoli = ArchivioArticoli;
  const int base = NumCampoAttivo(articoli, 22);
  if (!articoli || base < 1) return QString();
  return LeggiNomeCampo(articoli, base + n);
}

void RiempiComboMagazzini(QComboBox& combo) {
  combo.clear();
  const int n = ArchivioArticoli ? ArchivioArticoli->DAT.NumMagazzini : 0;
  for (int i = 1; i <= n; ++i) combo.addItem(NomeMagazzinoNumero(i, 1));
}

void RiempiComboDaTesto(QComboBox& combo, const QString& testo) {
  combo.clear();
  QString lista = testo;
  for (int i = 0; i < 100 && !lista.isEmpty(); ++i) combo.addItem(CampoSuccessivo(lista));
}

void RiempiComboCodiciBarre(QComboBox& combo, int indice) {
  if (combo.count() < 9) {
    combo.clear();
    for (int t = 0; t <= 12; ++t) combo.addItem(NomeSimbologiaZint(t));
  }
  combo.setCurrentIndex(indice);
}

void AggiungiTestoCombo(QComboBox& combo) {
  const QString testo = combo.currentText();
  if (TestoVuoto(testo) || combo.findText(testo) >= 0) return;
  combo.addItem(testo);
  combo.setEditText(testo);
}

QString CercaVoceCombo(const QComboBox& combo, const QString& testo) {
  const QString cercato = PulisciMaiuscolo(testo);
  for (int i = 0; i < combo.count(); ++i)
    if (PulisciMaiuscolo(combo.itemText(i)).contains(cercato)) return combo.itemText(i);
  return QString();
}

QString TestoRadioGroup(const platform::GruppoRadio& gruppo) {
  QString testo = gruppo.title();
  for (const QString& voce : gruppo.Voci())
    if (voce.size() > 3) testo += QStringLiteral(" > ") + voce;
  return testo;
}

QString TestoComboBox(const QComboBox& combo) {
  QString testo;
  for (int i = 0; i < combo.count(); ++i)
    if (combo.itemText(i).size() > 3) testo += QStringLiteral(" > ") + combo.itemText(i);
  return testo;
}

QString ElencoVociCombo(const QComboBox& combo) {
  QString testo;
  for (int i = 0; i < combo.count(); ++i) testo += FormattaCampo(combo.itemText(i));
  return testo;
}

// --- Other controls.

void ImpostaTestoHint(QLabel& etichetta, const QString& testo, const QString& suggerimento) {
  etichetta.setText(testo);
  etichetta.setToolTip(suggerimento);
}

void MostraPulsante(QAbstractButton& pulsante, bool visibile) {
  pulsante.setVisible(visibile);
}

void CreaBitmapImmagine(QLabel& immagine, int larghezza, int altezza) {
  QPixmap vuota(std::max(larghezza, 1), std::max(altezza, 1));
  vuota.fill(Qt::white);
  immagine.setPixmap(vuota);
}

void AvanzaProgresso(QProgressBar& barra, int posizione) {
  barra.setValue(posizione);
  platform::ElaboraMessaggi();
}

bool FileVariato(const QString& file, QDateTime& ricordato) {
  const QFileInfo info(platform::TrovaPercorso(file));
  if (!info.exists()) return true;
  const QDateTime ora = info.lastModified();
  if (ora == ricordato) return false;
  ricordato = ora;
  return true;
}

// --- Linked articles.

QString ScegliArticoloCollegato(const QString& codici) {
  RecArchivio* articoli = ArchivioArticoli;
  if (!articoli) return QString();
  const int ricerca = std::max(articoli->AritaAtt2_0Ana1Ric[1], 0);
  const auto posizioneRicerca = [&](int i) {
    if (i < 1 || i > ricerca) return 1;
    return articoli->DatiCampi[std::size_t(i)].CorrDaAttANum21_0Ana1Ric[1];
  };
  const int colonne = ricerca + 3;
  platform::Griglia& g = *FinestraTabella().StringGrid1_Vis;
  g.setColumnCount(colonne);
  g.setRowCount(int(codici.count(QLatin1Char('#'))) + 4);
  g.Modello().Svuota(1, 0);
  for (int r = 1; r < g.rowCount(); ++r) g.ImpostaCella(0, r, QString::number(r));
  g.ImpostaCella(0, 0, QStringLiteral("N."));
  g.ImpostaCella(colonne - 2, 0, QStringLiteral("Cod"));
  for (int i = 1; i <= ricerca; ++i)
    g.ImpostaCella(i, 0, LeggiNomeCampo(articoli, posizioneRicerca(i)));
  int riga = 0;
  for (const QString& parte : codici.split(QLatin1Char('#'))) {
    const QString codice = parte.trimmed();
    if (codice.isEmpty()) continue;
    const ELEM* e = CercaElementoCampo(articoli, codice, 1);
    if (!e) continue;
    if (++riga >= g.rowCount()) g.setRowCount(g.rowCount() + 10);
    for (int i = 1; i <= ricerca; ++i)
      g.ImpostaCella(i, riga, LeggiCampoElementoPulito(articoli, e, posizioneRicerca(i)));
    g.ImpostaCella(colonne - 2, riga, codice);
  }
  QString descrizione;
  if (articoli->PElemtr) DescrizioneArticolo(articoli->PElemtr, descrizione);
  g.setCurrentCell(1, colonne - 2);
  bool aggiungi = false;
  const bool confermato = TabellaGlobale(g, aggiungi,
                                         QStringLiteral("Ricerca sugli Articoli Collegati di \"") +
                                             descrizione.trimmed() + QLatin1Char('"'),
                                         QStringLiteral("Tab_ArtColl"), colonne - 2, colonne - 1,
                                         -1, false, false, false);
  if (!confermato) return QString();
  if (!ValoriTuttiTabella.isEmpty()) return ValoriTuttiTabella;
  return g.Cella(colonne - 2, std::max(g.currentRow(), 1)).trimmed();
}

// --- Periods.

void ImpostaPeriodoDate(QDateEdit& da, QDateEdit& a, int tipo) {
  switch (tipo) {
    case 1:
      ImpostaDate(da, a, DataInDateTime(GiornoLavoro, MeseLavoro, AnnoLavoro),
                  DataInDateTime(GiornoLavoro, MeseLavoro, AnnoLavoro));
      break;
    case 2:
      ImpostaDate(da, a, DataInDateTime(1, MeseLavoro, AnnoLavoro),
                  DataInDateTime(GiorniDelMese(MeseLavoro, AnnoLavoro), MeseLavoro, AnnoLavoro));
      break;
    case 3:
      ImpostaDate(da, a, DataInDateTime(1, 1, AnnoLavoro), DataInDateTime(31, 12, AnnoLavoro));
      break;
    default:
      break;
  }
}

QStringList VociPeriodo() {
  return {QStringLiteral("  < Periodo >"),  QStringLiteral("Gennaio"),
          QStringLiteral("Febbraio"),       QStringLiteral("Marzo"),
          QStringLiteral("Aprile"),         QStringLiteral("Maggio"),
          QStringLiteral("Giugno"),         QStringLiteral("Luglio"),
          QStringLiteral("Agosto"),         QStringLiteral("Settembre"),
          QStringLiteral("Ottobre"),        QStringLiteral("Novembre"),
          QStringLiteral("Dicembre"),       QStringLiteral("I° Trimestre"),
          QStringLiteral("II° Trimestre"),  QStringLiteral("III° Trimestre"),
          QStringLiteral("IV° Trimestre"),  QStringLiteral("Intero Anno"),
          QStringLiteral("Avantieri"),      QStringLiteral("Ieri"),
          QStringLiteral("Oggi"),           QStringLiteral("Domani "),
          QStringLiteral("Dopodomani"),     QStringLiteral("Ultimo Anno"),
          QStringLiteral("Anno Precedente")};
}

void ImpostaPeriodoDaCombo(QDateEdit& da, QDateEdit& a, const QComboBox& periodo, int anno) {
  const int i = periodo.currentIndex();
  if (periodo.isHidden() || i <= 0 || i > 24) return;
  if (anno < 1) anno = da.date().year();
  if (i <= 12) {
    ImpostaDate(da, a, DataInDateTime(1, i, anno), DataInDateTime(GiorniDelMese(i, anno), i, anno));
  } else if (i <= 16) {
    const int primo = (i - 13) * 3 + 1;
    ImpostaDate(da, a, DataInDateTime(1, primo, anno),
                DataInDateTime(GiorniDelMese(primo + 2, anno), primo + 2, anno));
  } else if (i == 17) {
    ImpostaDate(da, a, DataInDateTime(1, 1, anno), DataInDateTime(31, 12, anno));
  } else if (i <= 22) {
    int g = 0, m = 0, y = 0;
    DataLavoroPiuGiorni(i - 20, g, m, y);
    ImpostaDate(da, a, DataInDateTime(g, m, y), DataInDateTime(g, m, y));
  } else if (i == 23) {
    ImpostaDate(da, a, DataInDateTime(GiornoLavoro, MeseLavoro, AnnoLavoro - 1),
                DataInDateTime(GiornoLavoro, MeseLavoro, AnnoLavoro));
  } else {
    ImpostaDate(da, a, DataInDateTime(1, 1, AnnoLavoro - 1),
                DataInDateTime(31, 12, AnnoLavoro - 1));
  }
}

// --- Colours.

namespace {

QColor DaNumero(int colore) {
  if (colore < 0) return Qt::black;
  return QColor(colore & 0xFF, (colore >> 8) & 0xFF, (colore >> 16) & 0xFF);
}

int ANumero(const QColor& colore) {
  return colore.red() | (colore.green() << 8) | (colore.blue() << 16);
}

// The colour dialog: true when the person picked a valid colour.
bool ColoreScelto(int iniziale, int& scelto) {
  QColorDialog dialogo(DaNumero(iniziale));
  dialogo.setObjectName(QStringLiteral("ColorDialog1"));
  dialogo.setOption(QColorDialog::DontUseNativeDialog);
  if (platform::MostraModale(dialogo) != QDialog::Accepted) return false;
  const QColor colore =
      dialogo.selectedColor().isValid() ? dialogo.selectedColor() : dialogo.currentColor();
  if (!colore.isValid()) {
    MostraErrore(QStringLiteral("Colore selezionato errato"));
    return false;
  }
  scelto = ANumero(colore);
  return true;
}

}  // namespace

int ScegliColore(int iniziale) {
  int scelto = iniziale;
  return ColoreScelto(iniziale, scelto) ? scelto : iniziale;
}

void InserisciColoreCella(platform::Griglia& griglia) {
  const int riga = griglia.currentRow();
  const int colonna = griglia.currentColumn();
  if (riga < 1 || colonna < 0) return;
  const QString cella = griglia.Cella(colonna, riga);
  const QString cifre = EstraiCifre(cella);
  const int iniziale = cifre.isEmpty() ? -1 : ConvertiIntero(cifre);
  int scelto = 0;
  if (!ColoreScelto(iniziale, scelto)) return;
  griglia.ImpostaCella(colonna, riga, TestoConColore(cella, scelto));
}

}  // namespace qo
