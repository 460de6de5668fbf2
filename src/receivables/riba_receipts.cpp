/*
 * Turns the payment instalments of documents into receipt rows, and reads the descriptor table and
 * the bank profiles that go with them. A document list is parsed first; each document then appends
 * its instalments to the detail table and to a parallel summary, both indexed by the same running
 * row with row 0 left for the headings. Merging works on the detail table alone and renumbers it,
 * while sorting works on the summary alone, so after either step the two tables need not match row
 * by row. Amounts travel as whole cents in text cells, and an empty amount marks a row that is not
 * a receipt.
 */
#include "receivables/riba_receipts.h"

#include "documents/store/document_numbering.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

// Lines read before the marker of a profile, at most.
constexpr int RigheMassimeProfilo = 1001;

// The outer trim removes the joining blank when either part is empty, so "Roma" and "" give
// "Roma".
QString Unisci(const QString& a, const QString& b) {
  return (a.trimmed() + u' ' + b.trimmed()).trimmed();
}

// Day + month x 35 + year x 500 of a dd/mm/yyyy text; 0 when it is not a date.
int ChiaveTestoData35(const QString& testo) {
  int g = 0, m = 0, a = 0;
  if (!LeggiData(testo, g, m, a)) return 0;
  return g + m * 35 + a * 500;
}

}  // namespace

// --- Descriptors.

bool CaricaDescrittoriRiBa(DescrittoriRiBa& tabella, const QString& percorso) {
  tabella.clear();
  QStringList righe;
  if (!platform::EsisteFile(percorso) || !platform::LeggiRigheTesto(percorso, righe)) return false;
  bool okR = false, okC = false;
  // Only the first four characters count, so the line may carry text after the number.
  const int numRighe = righe.value(1).left(4).trimmed().toInt(&okR);
  const int numColonne = righe.value(2).left(4).trimmed().toInt(&okC);
  if (!okR || !okC || numRighe < 1 || numColonne < 1 || numRighe > 1000 || numColonne > 100) {
    MostraErrore(QStringLiteral("Dati numerici errati ") + QFileInfo(percorso).fileName());
    return false;
  }
  int i = 3;
  for (int r = 0; r < numRighe; ++r) {
    QStringList riga;
    // A file that ends early gives empty cells, so every row still has its full number of columns.
    for (int c = 0; c < numColonne; ++c) riga.append(righe.value(i++));
    tabella.append(riga);
  }
  return true;
}

DescrittoreVoceRiBa DescrittoreVoce(const DescrittoriRiBa& tabella, int riga) {
  DescrittoreVoceRiBa d;
  // A row outside the table gives the default descriptor instead of an error.
  if (riga < 0 || riga >= tabella.size()) return d;
  const QStringList& c = tabella.at(riga);
  d.Record = c.value(1).trimmed();
  // Text that is not a number gives 0, which switches off the length check in ControllaCellaRiBa.
  d.Lunghezza = c.value(2).trimmed().toInt();
  d.Obbligatorio = c.value(3).trimmed().startsWith(u'O', Qt::CaseInsensitive);
  d.Numerico = c.value(4).trimmed().startsWith(u'N', Qt::CaseInsensitive);
  d.Nome = c.value(5).trimmed();
  d.Descrizione = c.value(6).trimmed();
  return d;
}

// Example: "Importo  13 car.  Obbligatorio  Numerico [Rec. 14]", with the description, if there is
// one, on a second line.
QString TestoDescrittoreRiBa(const DescrittoreVoceRiBa& d, bool conRecord) {
  QString t = d.Nome + QStringLiteral("  ") + QString::number(d.Lunghezza) +
              QStringLiteral(" car.  ") +
              (d.Obbligatorio ? QStringLiteral("Obbligatorio") : QStringLiteral("Facoltativo")) +
              QStringLiteral("  ") +
              (d.Numerico ? QStringLiteral("Numerico") : QStringLiteral("Alfanumerico"));
  if (conRecord) t += QStringLiteral(" [Rec. ") + d.Record + u']';
  if (!d.Descrizione.isEmpty()) t += u'\n' + d.Descrizione;
  return t;
}

// The checks are independent and all test the value as typed, so one cell can gather several
// errors. The mandatory check runs even when controllaLunghezzaENumero is false.
EsitoControlloCellaRiBa ControllaCellaRiBa(const QString& valore, const DescrittoreVoceRiBa& d,
                                           bool controllaLunghezzaENumero, bool noObbligatori,
                                           bool noNumerici) {
  EsitoControlloCellaRiBa e;
  e.Valore = valore;
  if (controllaLunghezzaENumero && d.Lunghezza > 0 && valore.size() > d.Lunghezza) {
    e.Errori.append(QStringLiteral("Lunghezza errata [") + valore + u']');
    // The caller gets back the cut text along with the error: with length 5, "1234567" becomes
    // "12345".
    e.Valore = valore.left(d.Lunghezza);
  }
  if (d.Obbligatorio && valore.trimmed().isEmpty() && !noObbligatori)
    e.Errori.append(QStringLiteral("Dato Obbligatorio"));
  // An empty cell is left to the mandatory check, so an optional number may be blank. The
  // conversion wants a decimal point: "12.5" passes and "12,5" is an error.
  if (controllaLunghezzaENumero && d.Numerico && !noNumerici && !valore.trimmed().isEmpty()) {
    bool ok = false;
    valore.trimmed().toDouble(&ok);
    if (!ok) e.Errori.append(QStringLiteral("Numero \"") + valore + QStringLiteral("\" errato"));
  }
  return e;
}

// --- Bank profile.

QString NomeProfiloNudo(const QString& nome) {
  // Drops the folder and the last suffix only: "dir/Banca.Nord.txt" gives "Banca.Nord".
  QString n = QFileInfo(nome.trimmed()).completeBaseName();
  QString r;
  for (const QChar c : n)
    if (c.isPrint()) r += c;
  return r.trimmed();
}

QString PercorsoProfiloBanca(const QString& nome) {
  return DirSys + u'/' + NomeProfiloNudo(nome) + u'.' + EstensioneProfiloRiBa;
}

bool LeggiProfiloBanca(const QString& nome, ProfiloBancaRiBa& profilo) {
  QStringList righe;
  const QString percorso = PercorsoProfiloBanca(nome);
  if (NomeProfiloNudo(nome).isEmpty() || !platform::EsisteFile(percorso) ||
      !platform::LeggiRigheTesto(percorso, righe))
    return false;
  profilo.NomeSupporto = righe.value(1);
  // An empty name line is how InsOre is stored; SalvaProfiloBanca writes it that way.
  profilo.InsOre = righe.value(1).isEmpty();
  profilo.NomeFile = righe.value(2);
  profilo.NoObbligatori = righe.value(3) == QLatin1String("1");
  profilo.NoNumerici = righe.value(4) == QLatin1String("1");
  profilo.Accorpa = righe.value(5) == QLatin1String("1");
  int i = 6;
  // Whatever stands between the flags and the marker is skipped, within this limit. Without a
  // marker the profile still loads, with no values.
  const int limite = std::min<int>(int(righe.size()), 6 + RigheMassimeProfilo);
  while (i < limite && righe.at(i) != MarcatoreProfiloRiBa) ++i;
  profilo.Valori.clear();
  if (i < righe.size() && righe.at(i) == MarcatoreProfiloRiBa)
    for (++i; i < righe.size(); ++i) profilo.Valori.append(righe.at(i));
  return true;
}

bool SalvaProfiloBanca(const QString& nome, const ProfiloBancaRiBa& profilo) {
  if (NomeProfiloNudo(nome).isEmpty()) return false;
  // The order of these lines must match the indexes in LeggiProfiloBanca, because the format is
  // positional.
  QStringList righe = {VersioneProfiloRiBa,
                       profilo.InsOre ? QString() : TogliControlli(profilo.NomeSupporto).trimmed(),
                       TogliControlli(profilo.NomeFile).trimmed(),
                       RigaFlag(profilo.NoObbligatori),
                       RigaFlag(profilo.NoNumerici),
                       RigaFlag(profilo.Accorpa)};
  for (int i = 0; i < 30; ++i) righe.append(QString());
  righe.append(MarcatoreProfiloRiBa);
  for (const QString& v : profilo.Valori) righe.append(TogliControlli(v).trimmed());
  QString errore;
  if (!platform::SalvaRigheTesto(PercorsoProfiloBanca(nome), righe, &errore)) {
    MostraErrore(QStringLiteral("impossibile salvare i dati della Banca ") +
                 PercorsoProfiloBanca(nome) + QStringLiteral(" (") + errore + u')');
    return false;
  }
  return true;
}

// --- Loading.

QList<DocumentoListaRiBa> LeggiListaDocumentiRiBa(const QString& lista) {
  QList<DocumentoListaRiBa> documenti;
  // "12/2024/A-15/2024" gives number 12, year 2024, series A, then 15, 2024 and an empty series.
  // Missing or non-numeric numbers become 0.
  for (const QString& voce : lista.split(u'-', Qt::SkipEmptyParts)) {
    const QStringList parti = voce.trimmed().split(u'/');
    DocumentoListaRiBa d;
    d.Numero = parti.value(0).trimmed().toInt();
    d.Anno = parti.value(1).trimmed().toInt();
    d.Serie = parti.value(2).trimmed();
    documenti.append(d);
  }
  return documenti;
}

// riga is the last row in use: it is raised before each write and handed back, so calls for
// successive documents continue one after the other, and starting from 0 keeps the heading row.
// The instalments come as count|date|amount|date|amount: in "2|31/01/2024|100,00|29/02/2024|50,00"
// the second one is read from fields 3 and 4.
void RiempiRicevuteDocumento(TabelleRiBa& tabelle, QList<QStringList>& riepilogo, int& riga,
                             const Rec_TestFatt2v& t, const ClienteRiBa& cliente) {
  const QStringList campi = t.sScadDoc.split(u'|');
  // A missing or unreadable count becomes 0 and adds no rows.
  const int n = std::clamp(campi.value(0).trimmed().toInt(), 0, 999);
  const QString dataDoc = FormattaData(t.DGG, t.DMM, t.DAA);
  const QString numeroStampa = NumeroDocStampa(t);
  const QString riferimenti = t.NomeDoc.trimmed() + QStringLiteral(" N.") + numeroStampa +
                              QStringLiteral(" del ") + dataDoc;
  const QString anno2 = QString::number(t.DAA % 100).rightJustified(2, u'0');
  const QString debitore = cliente.Trovato ? Unisci(cliente.Campi[1], cliente.Campi[2]) : QString();
  while (tabelle.Righe() < riga + n + 30) tabelle.Dettaglio.append(QStringList());
  while (riepilogo.size() < riga + n + 30) riepilogo.append(QStringList());
  for (int i = 1; i <= n; ++i) {
    ++riga;
    const QString data = campi.value(2 * i - 1).trimmed();
    QString testoImporto = campi.value(2 * i).trimmed();
    double importo = ConvertiRealeAvvisa(testoImporto, CodFormatoImporti);
    // A credit note becomes a negative receipt, which lowers the sum when rows are merged. The
    // text is rebuilt so that the summary shows the same sign.
    if (t.NotaCreditoOk) {
      importo = -importo;
      testoImporto = ImportoStd(importo);
    }
    // Rounding is needed because 0.29 x 100 is slightly under 29 in binary and truncation would
    // give 28.
    const qint64 centesimi = std::llround(importo * 100.0);
    if (centesimi == 0)
      Avvisa(QStringLiteral("la scadenza ") + data + QStringLiteral(" di ") + riferimenti +
             QStringLiteral(" ha importo zero: nessuna Ri.Ba."));
    QStringList d;
    for (int c = 0; c < ColonneDettaglioRiBa; ++c) d.append(QString());
    d[ColDataPagRiBa] = data;
    // A zero instalment keeps its row but gets an empty amount, so numbering and merging pass over
    // it.
    d[ColImportoRiBa] = centesimi == 0 ? QString() : QString::number(centesimi);
    d[ColRiferimentiRiBa] = riferimenti;
    d[ColCodFiscaleRiBa] =
        t.PartitaIva.trimmed().isEmpty() ? t.CodiceFisc.trimmed() : t.PartitaIva.trimmed();
    if (cliente.Trovato) {
      d[ColCodiceClienteRiBa] = cliente.Campi[8];
      d[ColDebitoreRiBa] = debitore;
      d[ColIndirizzoRiBa] = cliente.Campi[3];
      d[ColCapRiBa] = cliente.Campi[6];
      d[ColComuneRiBa] = Unisci(cliente.Campi[4], cliente.Campi[5]);
      d[ColBancaRiBa] = cliente.Campi[33];
      d[ColAbiRiBa] = cliente.Campi[34];
      d[ColCabRiBa] = cliente.Campi[35];
      // The blank after the word matters: "Banca Alfa" is flagged, "Bancarella" is not.
      d[ColFlagBancaRiBa] = debitore.toUpper().startsWith(QLatin1String("BANCA "))
                                ? QStringLiteral("B")
                                : QStringLiteral(" ");
      d[ColIbanRiBa] = cliente.Iban;
    }
    // Document number, two-digit year and instalment: document 123 of 2024, second instalment,
    // gives "1232402".
    d[ColNumRicevutaRiBa] =
        QString::number(t.NumDoc) + anno2 + QString::number(i).rightJustified(2, u'0');
    tabelle.Dettaglio[riga] = d;

    QStringList s;
    // OrdinaRiepilogoRiBa relies on the date at position 1, the references at 3 and the debtor at
    // 4.
    s << QString::number(riga) << data << testoImporto << riferimenti << debitore
      << (cliente.Trovato ? cliente.Campi[3] : QString())
      << (cliente.Trovato ? cliente.Campi[6] : QString())
      << (cliente.Trovato ? cliente.Campi[4] : QString()) << t.PartitaIva << t.CodiceFisc
      << (cliente.Trovato ? cliente.Campi[33] : QString())
      << (cliente.Trovato ? cliente.Campi[34] : QString())
      << (cliente.Trovato ? cliente.Campi[35] : QString()) << numeroStampa << dataDoc
      << (cliente.Trovato ? cliente.Campi[8] : QString());
    riepilogo[riga] = s;
  }
}

// Rows with the same fiscal code, customer code, debtor and due date, compared as text, are added
// into the first of them, which keeps its own receipt number and bank cells. Amounts 10000, 5000
// and -3000 become one receipt of 12000.
void AccorpaRiBa(TabelleRiBa& t) {
  int ultima = 0;
  // The search stops at the last row with an amount, which spares the pairwise loop the spare rows
  // at the end.
  for (int r = 1; r < t.Righe(); ++r)
    if (!t.Cella(ColImportoRiBa, r).trimmed().isEmpty()) ultima = r;
  for (int a = 1; a <= ultima; ++a) {
    if (t.Cella(ColImportoRiBa, a).trimmed().isEmpty()) continue;
    for (int b = a + 1; b <= ultima; ++b) {
      if (t.Cella(ColImportoRiBa, b).trimmed().isEmpty()) continue;
      if (t.Cella(ColCodFiscaleRiBa, a) != t.Cella(ColCodFiscaleRiBa, b) ||
          t.Cella(ColCodiceClienteRiBa, a) != t.Cella(ColCodiceClienteRiBa, b) ||
          t.Cella(ColDebitoreRiBa, a) != t.Cella(ColDebitoreRiBa, b) ||
          t.Cella(ColDataPagRiBa, a) != t.Cella(ColDataPagRiBa, b))
        continue;
      const qint64 somma = t.Cella(ColImportoRiBa, a).trimmed().toLongLong() +
                           t.Cella(ColImportoRiBa, b).trimmed().toLongLong();
      t.ImpostaCella(ColImportoRiBa, a, QString::number(somma));
      t.ImpostaCella(ColRiferimentiRiBa, a,
                     t.Cella(ColRiferimentiRiBa, a) + u' ' + t.Cella(ColRiferimentiRiBa, b));
      QStringList vuota;
      for (int c = 0; c < ColonneDettaglioRiBa; ++c) vuota.append(QString());
      // The absorbed row is blanked, not removed, so the indexes stay valid and its empty amount
      // keeps it from being added twice.
      t.Dettaglio[b] = vuota;
    }
  }
  // Merging leaves gaps in the progressive numbers, so they are assigned again.
  CalcolaTotaleRiBa(t);
}

// Orders the summary by due date, then by debtor name.
void OrdinaRiepilogoRiBa(QList<QStringList>& riepilogo) {
  int ultima = 0;
  for (int r = 1; r < riepilogo.size(); ++r)
    if (!riepilogo.at(r).value(3).trimmed().isEmpty()) ultima = r;
  if (ultima < 2) return;
  struct Voce {
    QString chiave;
    QStringList celle;
  };
  std::vector<Voce> voci;
  voci.reserve(std::size_t(ultima));
  for (int r = 1; r <= ultima; ++r) {
    const QStringList& c = riepilogo.at(r);
    // Padding to ten characters makes text order equal numeric order. A date that cannot be read
    // has key 0 and goes to the top.
    voci.push_back({QString::number(ChiaveTestoData35(c.value(1))).rightJustified(10, u' ') + u' ' +
                        c.value(4),
                    c});
  }
  // Equal keys keep their order, as the bubble sort that moves only strictly smaller rows.
  std::stable_sort(voci.begin(), voci.end(),
                   [](const Voce& a, const Voce& b) { return a.chiave < b.chiave; });
  for (int r = 1; r <= ultima; ++r) {
    QStringList celle = voci[std::size_t(r - 1)].celle;
    while (celle.size() < ColonneRiepilogoRiBa) celle.append(QString());
    // The row number belongs to the position, not to the receipt, so column 0 still counts upwards
    // after sorting.
    celle[0] = riepilogo.at(r).value(0);
    riepilogo[r] = celle;
  }
}

QString RigaStoricoRiBa(bool fileCreato, const QString& lista, QChar serie) {
  return (fileCreato ? QStringLiteral("Creato il file") : QStringLiteral("Stampato il riepilogo")) +
         QStringLiteral(" delle Ri.Ba. per i documenti (") + lista +
         QStringLiteral(") bollettario ") + serie;
}

}  // namespace qo
