/*
 * Edits the grids of an e-invoice record in place and moves attachments between files and Base64
 * text. The payment functions share StringGrid_242: import or method choice fills the rows, bank
 * defaults go in before ApplicaRegolaBanca removes them again from rows that may not have them,
 * and the descriptions read the result once CheckBox_24 is on. Delivery-note references and
 * purchase orders use grids of their own. Attachment export runs from a grid row through the
 * written XML to a chosen file, and the only state kept between calls is UltimoAllegatoEsportato.
 */
#include "einvoice/data/optional_blocks.h"

#include "einvoice/document_einvoice.h"
#include "foundation/files/file_names.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"

#include <algorithm>

namespace qo {

namespace {

bool Vuota(const QString& s) { return TestoVuoto(s); }

// The last data row whose method (column 2) is not blank.
int UltimaRigaUsata(const DatiFatturaElettronica& d) {
  // Stays 0 when no row has a method, so loops from 1 to the result do nothing. Rows without a
  // method that lie before the last used one count as used.
  int ultima = 0;
  for (int r = 1; r <= d.StringGrid_242.NumeroRighe(); ++r)
    if (!d.StringGrid_242.Cella(ColPagModalita, r).isEmpty()) ultima = r;
  return ultima;
}

}  // namespace

QString CodiceModalitaPagamentoFE(int posizione) {
  const QStringList voci = VociModalitaPagamentoFE();
  // The code is the first four characters of the item's text, so the list must keep its codes in
  // front.
  return posizione >= 0 && posizione < voci.size() ? voci[posizione].left(4).trimmed() : QString();
}

// The comparison is exact, so an empty method also clears the bank cells. ColPagCodice lies
// outside the cleared run and keeps the value ScriviBancaDefault gave it.
void ApplicaRegolaBanca(DatiFatturaElettronica& d, int riga) {
  if (d.StringGrid_242.Cella(ColPagModalita, riga) == QLatin1String("MP05")) return;
  for (int c = ColPagBanca; c <= ColPagBic; ++c)
    if (riga <= d.StringGrid_242.NumeroRighe()) d.StringGrid_242.ImpostaCella(c, riga, QString());
}

void ScriviBancaDefault(DatiFatturaElettronica& d, int riga, const QString (&banca)[6]) {
  // The order of banca is fixed by this table: bank, IBAN, ABI, CAB, BIC, payment code. All six
  // cells are overwritten, also with empty defaults, so callers first check that bank and IBAN are
  // blank.
  const int colonne[6] = {ColPagBanca, ColPagIban, ColPagAbi, ColPagCab, ColPagBic, ColPagCodice};
  for (int i = 0; i < 6; ++i) d.StringGrid_242.ImpostaCella(colonne[i], riga, banca[i]);
}

void ImportaScadenzePagamenti(const DocumentoPagamentiFE& doc, bool messaggi, bool svuota,
                              const QString (&banca)[6], DatiFatturaElettronica& d,
                              QString& messaggio) {
  messaggio.clear();
  GrigliaFE& g = d.StringGrid_242;
  const QStringList campi = doc.scadenze.split(QLatin1Char('|'));
  bool ok = false;
  // A count that is not a number or is negative becomes 0, and a large one is capped at the grid's
  // maximum.
  int n = campi.value(0).trimmed().toInt(&ok);
  if (!ok || n < 0) n = 0;
  n = std::min(n, MassimoRigheGrigliaFE);
  const int righe = std::max(n, 2);
  // The grid keeps at least two rows. Without svuota the surviving rows retain their other
  // columns, such as method and bank; with it every cell starts empty.
  g.righe.resize(static_cast<std::size_t>(righe), std::vector<QString>(g.colonne));
  if (svuota) g.righe.assign(static_cast<std::size_t>(righe), std::vector<QString>(g.colonne));
  for (int r = 1; r <= n; ++r) {
    // Row r takes fields 2r-1 and 2r: with a count of 2, row 1 reads fields 1 and 2, row 2 reads
    // fields 3 and 4. Fields absent from the text read as empty.
    g.ImpostaCella(ColPagDataScad, r, campi.value(2 * r - 1).trimmed());
    g.ImpostaCella(ColPagImporto, r, campi.value(2 * r).trimmed());
    // The last loop stops at the first empty amount, so these defaults also reach due dates that
    // have no amount.
    if (svuota && Vuota(g.Cella(ColPagBanca, r)) && Vuota(g.Cella(ColPagIban, r)))
      ScriviBancaDefault(d, r, banca);
  }
  // Code 305, for example, gives method "MP05" and list position 4. Setting n to 1 makes the rest
  // treat the total as one due date: row 1 is not cleared below and the message speaks of a single
  // one.
  if (n == 0 && doc.codicePagamento >= 301 && doc.codicePagamento <= 322) {
    n = 1;
    g.ImpostaCella(ColPagImporto, 1, doc.totaleLordo);
    g.ImpostaCella(ColPagModalita, 1,
                   QStringLiteral("MP%1").arg(doc.codicePagamento - 300, 2, 10, QLatin1Char('0')));
    d.Cb_CondPag6 = doc.codicePagamento - 301;
    d.CheckBox_24 = true;
  }
  for (int r = n + 1; r <= g.NumeroRighe(); ++r) {
    g.ImpostaCella(ColPagDataScad, r, QString());
    g.ImpostaCella(ColPagImporto, r, QString());
    if (svuota) {
      g.ImpostaCella(ColPagBanca, r, QString());
      g.ImpostaCella(ColPagIban, r, QString());
    }
  }
  // Must follow the clearing loop, which starts at row 1 when n is 0 and would erase this amount.
  if (n == 0 && !Vuota(doc.totaleFattura)) g.ImpostaCella(ColPagImporto, 1, doc.totaleFattura);
  if (messaggi) {
    if (n == 1)
      messaggio = QStringLiteral("E’ stata importata una sola scadenza");
    else if (n > 1)
      messaggio = QStringLiteral("Sono state importare ") + QString::number(n) +
                  QStringLiteral(" scadenze");
    else if (!Vuota(doc.totaleFattura))
      messaggio = QStringLiteral("E' stato importato il solo importo");
    else
      messaggio = QStringLiteral("Non esistono scadenze nel documento attivo");
  } else if (n >= 1) {
    // Only the silent import turns the block on here; with messages the flag stays as it was,
    // unless the payment code branch has set it.
    d.CheckBox_24 = true;
  }
  for (int r = 1; r <= g.NumeroRighe(); ++r) g.ImpostaCella(ColPagNumero, r, QString::number(r));
  // Read only now because the payment code branch may have changed the position.
  const QString metodo = CodiceModalitaPagamentoFE(d.Cb_CondPag6);
  // Stops at the first row without an amount. A method already present is kept, and the bank rule
  // comes last because it needs the final method and must undo defaults just written to a row that
  // is not "MP05".
  for (int r = 1; r <= g.NumeroRighe() && !g.Cella(ColPagImporto, r).isEmpty(); ++r) {
    if (g.Cella(ColPagModalita, r).isEmpty()) g.ImpostaCella(ColPagModalita, r, metodo);
    if (Vuota(g.Cella(ColPagBanca, r)) && Vuota(g.Cella(ColPagIban, r)))
      ScriviBancaDefault(d, r, banca);
    ApplicaRegolaBanca(d, r);
  }
}

void ApplicaModalitaPagamento(DatiFatturaElettronica& d, int rigaCorrente, bool riportaTutte,
                              const QString (&banca)[6]) {
  const QString metodo = CodiceModalitaPagamentoFE(d.Cb_CondPag6);
  auto applica = [&](int r) {
    d.StringGrid_242.ImpostaCella(ColPagModalita, r, metodo);
    // Bank data already entered is kept if either the bank or the IBAN is filled. Moving a row
    // away from "MP05" erases it, and moving back brings in the defaults.
    if (Vuota(d.StringGrid_242.Cella(ColPagBanca, r)) && Vuota(d.StringGrid_242.Cella(ColPagIban, r)))
      ScriviBancaDefault(d, r, banca);
    ApplicaRegolaBanca(d, r);
  };
  if (riportaTutte) {
    // Taken before any row changes, since an empty chosen method would blank the very cells that
    // mark rows as used. With no used row nothing is written.
    const int ultima = UltimaRigaUsata(d);
    for (int r = 1; r <= ultima; ++r) applica(r);
  } else if (rigaCorrente >= 1 && rigaCorrente <= d.StringGrid_242.NumeroRighe()) {
    applica(rigaCorrente);
  }
}

void RiportaBancaSuTutteLeRighe(DatiFatturaElettronica& d, int rigaCorrente) {
  GrigliaFE& g = d.StringGrid_242;
  if (rigaCorrente < 1 || rigaCorrente > g.NumeroRighe()) return;
  const int colonne[6] = {ColPagBanca, ColPagIban, ColPagAbi, ColPagCab, ColPagBic, ColPagCodice};
  // The source row may lie beyond the last used row; it is then only read.
  const int ultima = UltimaRigaUsata(d);
  for (int r = 1; r <= ultima; ++r)
    for (int c : colonne) g.ImpostaCella(c, r, g.Cella(c, rigaCorrente));
}

QString DescrizionePagamento(const DatiFatturaElettronica& d, int riga, const QString& flagTipo) {
  if (!d.CheckBox_24) return QString();
  // Flags by position: method, due date, amount, bank details, payment code. A position past the
  // end is off, so the "SSSS" default leaves out the payment code, and "SNS" prints method and
  // amount.
  const QString flag = flagTipo.trimmed().isEmpty() ? QStringLiteral("SSSS") : flagTipo;
  auto attivo = [&](int i) { return i < flag.size() && flag[i].toUpper() == u'S'; };
  const GrigliaFE& g = d.StringGrid_242;
  QString t;
  auto aggiungi = [&](const QString& parte) {
    if (parte.isEmpty()) return;
    t = t.isEmpty() ? parte : t + QStringLiteral("  ") + parte;
  };
  if (attivo(0)) {
    const QString codice = g.Cella(ColPagModalita, riga).toUpper();
    // An empty code would be contained in every item and print the first one of the list.
    if (!codice.isEmpty())
      for (const QString& voce : VociModalitaPagamentoFE())
        if (voce.toUpper().contains(codice)) {
          aggiungi(voce.trimmed());
          break;
        }
  }
  if (attivo(1)) aggiungi(g.Cella(ColPagDataScad, riga));
  if (attivo(2)) aggiungi(g.Cella(ColPagImporto, riga));
  if (attivo(3)) {
    aggiungi(g.Cella(ColPagBanca, riga));
    aggiungi(g.Cella(ColPagIban, riga));
    aggiungi(g.Cella(ColPagBic, riga));
  }
  if (attivo(4)) aggiungi(g.Cella(ColPagCodice, riga));
  return t;
}

void RiportaPagamentiNeiDatiAggiuntivi(const DatiFatturaElettronica& d, const QString& flag,
                                      int destinazione, Rec_TestFatt2v& testata) {
  if (!d.CheckBox_24 || destinazione == 0) return;
  const GrigliaFE& g = d.StringGrid_242;
  if (destinazione > 0) {
    // Bounded by the grid's rows and by the number of answers. A row without a method leaves its
    // answer untouched.
    const int ultima = std::min({destinazione, g.NumeroRighe(), NumDomandeDoc});
    for (int r = 1; r <= ultima; ++r)
      if (!g.Cella(ColPagModalita, r).isEmpty())
        testata.RISPOSTE3[r] = DescrizionePagamento(d, r, flag);
  } else if (destinazione >= -NumDomandeDoc) {
    QString t;
    for (int r = 1; r <= g.NumeroRighe(); ++r)
      if (!g.Cella(ColPagModalita, r).isEmpty()) t += DescrizionePagamento(d, r, flag) + QStringLiteral("; ");
    // Written even when no row has a method, which empties the answer.
    testata.RISPOSTE3[-destinazione] = t;
  }
}

QString RiferimentoDdTRiga(const DatiFatturaElettronica& d, int linea) {
  const GrigliaFE& g = d.StringGrid_218;
  auto riferimento = [&](int r) {
    return QStringLiteral("DDT N. ") + g.Cella(ColDdtNumero, r) + QStringLiteral(" del ") +
           g.Cella(ColDdtData, r);
  };
  // A first row without line numbers covers the whole document when it is the only dated row. With
  // later dated rows the search below decides, and it skips rows that have no line numbers.
  if (g.NumeroRighe() >= 1 && g.Cella(ColDdtLinee, 1).isEmpty()) {
    int ultimaDatata = 0;
    for (int r = 1; r <= g.NumeroRighe(); ++r)
      if (!g.Cella(ColDdtData, r).isEmpty()) ultimaDatata = r;
    if (ultimaDatata == 1) return riferimento(1);
    if (ultimaDatata == 0) return QString();
  }
  for (int r = 1; r <= g.NumeroRighe(); ++r) {
    if (g.Cella(ColDdtData, r).isEmpty() || g.Cella(ColDdtLinee, r).isEmpty()) continue;
    for (const QString& p : g.Cella(ColDdtLinee, r).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      bool ok = false;
      if (p.toInt(&ok) == linea && ok) return riferimento(r);
    }
  }
  return QString();
}

void CompilaOrdiniDaRighe(const QStringList& descrizioni, DatiFatturaElettronica& d) {
  GrigliaFE& g = d.StringGrid_212;
  g.Svuota();
  int r = 0;
  static const QString chiave = QStringLiteral("ORDINE N.");
  for (const QString& descrizione : descrizioni) {
    const qsizetype p = descrizione.indexOf(chiave);
    if (p < 0) continue;
    const QString dopo = descrizione.mid(p + chiave.size()).trimmed();
    QString numero, resto;
    // "ORDINE N. 12 DEL 3 maggio; CIG Z9" gives number "12", date "3 maggio" and CIG "Z9". Without
    // " DEL " the number ends at the first space, and a text with no space is skipped.
    const qsizetype del = dopo.indexOf(QStringLiteral(" DEL "));
    if (del >= 0) {
      numero = dopo.left(del);
      resto = dopo.mid(del + 5);
    } else {
      const qsizetype spazio = dopo.indexOf(QLatin1Char(' '));
      if (spazio < 0) continue;
      numero = dopo.left(spazio);
      resto = dopo.mid(spazio + 1);
    }
    numero = numero.trimmed();
    if (numero.isEmpty()) continue;
    // Here r still counts the rows already written, so room is made before moving on to the new
    // row.
    if (g.NumeroRighe() < r + 1) g.righe.resize(static_cast<std::size_t>(r + 3),
                                                std::vector<QString>(g.colonne));
    ++r;
    const QStringList pezzi = resto.split(QLatin1Char(';'));
    g.ImpostaCella(ColRifDocumento, r, numero);
    g.ImpostaCella(ColRifData, r, pezzi.value(0).trimmed());
    static const std::pair<const char*, int> chiavi[] = {
        {"CUP ", ColRifCup}, {"CIG ", ColRifCig}, {"N. linea dett.", ColRifLinea},
        {"Id. voce doc.", ColRifVoce}, {"Codice Comm.", ColRifCommessa}};
    // Piece 0 is the date. Each later piece fills one column, that of the first key found in table
    // order; pieces with no known key are ignored, and a repeated key overwrites the earlier
    // value.
    for (qsizetype i = 1; i < pezzi.size(); ++i) {
      for (const auto& [k, colonna] : chiavi) {
        const QString kk = QString::fromUtf8(k);
        const qsizetype q = pezzi[i].indexOf(kk, 0, Qt::CaseInsensitive);
        if (q >= 0) {
          g.ImpostaCella(colonna, r, pezzi[i].mid(q + kk.size()).trimmed().left(999));
          break;
        }
      }
    }
  }
  if (r > 0) d.CheckBox_212 = true;
}

QString Base64AllegatoFile(const QString& cartellaAnno, const QString& nome) {
  if (TestoVuoto(nome)) return QString();
  const QString percorso = PercorsoInCartella(cartellaAnno, nome.trimmed());
  QByteArray dati;
  if (!platform::EsisteFile(percorso) || !platform::LeggiFileIntero(percorso, dati)) {
    platform::LeggiRisultatoIO();
    return QString();
  }
  const QByteArray b64 = dati.toBase64();
  QString t;
  // Two characters of line break for every 76 of text make one extra per 38.
  t.reserve(b64.size() + b64.size() / 38);
  for (qsizetype i = 0; i < b64.size(); i += 76) {
    if (i > 0) t += QStringLiteral("\r\n");
    t += QString::fromLatin1(b64.mid(i, 76));
  }
  return t;
}

QString AllegatoDaXml(const QStringList& righe, int n) {
  static const QString apertura = QStringLiteral("<Attachment>");
  static const QString chiusura = QStringLiteral("</Attachment>");
  int trovati = 0;
  for (qsizetype i = 0; i < righe.size(); ++i) {
    const qsizetype p = righe[i].indexOf(apertura);
    if (p < 0) continue;
    // Counts lines that hold the opening tag, so the n-th element is found only if each one opens
    // on its own line.
    if (++trovati != n) continue;
    QString contenuto;
    QString resto = righe[i].mid(p + apertura.size());
    for (;;) {
      const qsizetype fine = resto.indexOf(chiusura);
      if (fine >= 0) return contenuto + resto.left(fine);
      contenuto += resto;
      // Without a closing tag, everything up to the end of the text is returned.
      if (++i >= righe.size()) return contenuto;
      resto = righe[i];
    }
  }
  return QString();
}

QString UltimoAllegatoEsportato;

void AzzeraStatoBlocchiFE() { UltimoAllegatoEsportato.clear(); }

bool EsportaAllegato(const DatiFatturaElettronica& d, int riga, const QString& percorsoXml,
                     const QString& cartellaScambio) {
  const QString nome = d.StringGrid_25.Cella(ColAllNome, riga);
  if (nome.isEmpty()) return false;
  QString proposto = nome;
  // The format column serves as extension only when the name has none.
  if (EstensioneFile(proposto).isEmpty() && !d.StringGrid_25.Cella(ColAllFormato, riga).isEmpty())
    proposto += QLatin1Char('.') + d.StringGrid_25.Cella(ColAllFormato, riga);
  const QString cartella =
      UltimoAllegatoEsportato.isEmpty() ? cartellaScambio : CartellaFile(UltimoAllegatoEsportato);
  const QString scelto = platform::Porta().ScegliFileDaSalvare(
      QStringLiteral("Salvare su:"), PercorsoInCartella(cartella, proposto),
      QStringLiteral("Tutti (*.*)"));
  if (scelto.isEmpty()) return false;
  // The grid row number doubles as the position of the Attachment element, so the grid must keep
  // the order of the written XML.
  const QString errore = EsportaAllegatoXml(percorsoXml, riga, scelto);
  if (!errore.isEmpty()) {
    Avvisa(errore);
    return false;
  }
  // Remembered only after a successful write, so a cancelled or failed export does not change the
  // folder proposed next time.
  UltimoAllegatoEsportato = scelto;
  return true;
}

QString EsportaAllegatoXml(const QString& percorsoXml, int n, const QString& destinazione) {
  QStringList righe;
  if (!platform::EsisteFile(percorsoXml) || !platform::LeggiRigheTesto(percorsoXml, righe)) {
    platform::LeggiRisultatoIO();
    return QStringLiteral("File xml non trovato: ") + percorsoXml;
  }
  const QString contenuto = AllegatoDaXml(righe, n).trimmed();
  if (contenuto.isEmpty())
    return QStringLiteral("Allegato non presente nel file xml: ") + NomeFileSenzaCartella(percorsoXml);
  // Qt's default decoding skips characters outside the Base64 alphabet, so blanks left from
  // joining indented lines do no harm.
  const QByteArray dati = QByteArray::fromBase64(contenuto.toLatin1());
  QString errore;
  if (!platform::SalvaFileIntero(destinazione, dati, &errore)) return errore;
  return QString();
}

}  // namespace qo
