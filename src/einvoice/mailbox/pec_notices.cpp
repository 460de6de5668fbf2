/*
 * Reads a certified mailbox over IMAP, recognises the exchange system's messages by sender and
 * subject, and turns them into updates of stored invoices or files on disk. EseguiLetturaPec saves
 * received invoices as it meets them, but queues the notices and applies them after the last
 * message. Each queued notice goes through AggiornaRigaDaNotifica, which finds the summary row by
 * file name, and then AggiornaDocumentoDaNotifica, which writes the stored document from that row.
 * StatoLetturaPec carries log, counters and problems through the run, while global lists name the
 * saved invoices for the importer. ChiudiLetturaPec comes last, as it reports from both.
 */
#include "foundation/dates/dates.h"
#include "einvoice/mailbox/pec_notices.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/einvoice_file_names.h"
#include "documents/types/document_type_codes.h"
#include "einvoice/safe_xml.h"
#include "einvoice/viewer/signed_file_reader.h"
#include "foundation/globals.h"
#include "foundation/text/text_utils.h"
#include "platform/file_io.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace qo {

// The lists handed to the importer (ListaFileFeRicevute and the others) are defined with it.
int ContatoreLogPec = 0;
// Looked for, ignoring case, inside the sender's address and name respectively. An empty value
// switches its own test off; with both empty no sender is recognised.
QString DominioPecSdiIndirizzo = QStringLiteral("pec.fatturapa.it");
QString DominioPecSdiNome = QStringLiteral("pec.fatturapa.it");

// Goes further than the clearing at the start of EseguiLetturaPec, which empties just the three
// lists: the folder, the other-year value, the log counter and the sender domains return to their
// starting values here. The two domains repeat the initial values above and must change with them.
void AzzeraStatoLetturaPec() {
  ListaFileFeRicevute.clear();
  ListaRifSdiFeRicevute.clear();
  ListaDateFeRicevute.clear();
  CartellaFeRicevute.clear();
  AnnoDocAltroAnno = 0;
  ContatoreLogPec = 0;
  DominioPecSdiIndirizzo = QStringLiteral("pec.fatturapa.it");
  DominioPecSdiNome = QStringLiteral("pec.fatturapa.it");
}

namespace {

// Notices are small; a larger "notice" is not read.
constexpr qsizetype DimensioneMassimaXml = 8 * 1024 * 1024;

// Tests one QChar at a time, so tabs, line breaks and invisible format characters are dropped
// rather than replaced by spaces.
QString SoloCaratteriStampabili(const QString& t) {
  QString r;
  for (const QChar c : t)
    if (c.isPrint()) r += c;
  return r;
}

// A field closed by "|": the separator and line breaks inside it would split the lists.
QString CampoLista(const QString& t) {
  // An empty text still gives a lone separator. The three import lists rely on this to keep one
  // field per file, so that the same position speaks of the same file in all of them.
  QString r = t;
  r.replace(u'|', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
  return r.trimmed() + u'|';
}

// Strips control characters below 32 as well as spaces, at the two ends only. A text made wholly
// of them comes out empty, because the two indexes meet.
QString TrimControlli(const QString& t) {
  qsizetype a = 0, b = t.size();
  while (a < b && (t[a].isSpace() || t[a].unicode() < 32)) ++a;
  while (b > a && (t[b - 1].isSpace() || t[b - 1].unicode() < 32)) --b;
  return t.mid(a, b - a);
}

// yyyy-mm-dd... as dd/mm/yyyy; any other text stays as it is, an empty one empty.
QString ConvertiDataIso(const QString& testo) {
  // Anchored at the start only, so a time following the day is dropped. The digits are checked for
  // their layout, not for being a real month or day.
  static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
  const auto m = iso.match(testo.trimmed());
  if (!m.hasMatch()) return testo.trimmed();
  return m.captured(3) + u'/' + m.captured(2) + u'/' + m.captured(1);
}

// Flattens the tree into one line for each element that has no child elements, in document order,
// with its name as opening and closing marker. EstraiTraMarcatori works line by line and depends
// on this form. Attributes and the names of enclosing elements are lost, so equal names in
// different branches can be told apart only by their order.
void RaccogliRigheXml(xmlNode* nodo, QStringList& righe) {
  for (xmlNode* n = nodo; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    bool soloTesto = true;
    for (xmlNode* f = n->children; f; f = f->next)
      if (f->type == XML_ELEMENT_NODE) soloTesto = false;
    const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(n->name));
    if (soloTesto) {
      xmlChar* t = xmlNodeGetContent(n);
      QString valore = t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
      // xmlNodeGetContent returns a copy that belongs to the caller; it is released once the
      // QString holds its own text.
      if (t) xmlFree(t);
      // A line break inside a value would push the closing marker onto another line, out of reach
      // of the search.
      valore.replace(u'\r', u' ').replace(u'\n', u' ');
      righe << u'<' + nome + u'>' + valore.trimmed() + QStringLiteral("</") + nome + u'>';
    } else {
      RaccogliRigheXml(n->children, righe);
    }
  }
}

// Looks at the last extension only: a name ending in .xml.p7m counts, one ending in .xml.zip does
// not.
bool NomeXml(const QString& nome) {
  const QString n = nome.trimmed().toLower();
  return n.endsWith(QStringLiteral(".xml")) || n.endsWith(QStringLiteral(".p7m"));
}

// The messages carried inside m as .eml attachments, read.
QList<platform::MessaggioRicevuto> MessaggiInclusi(const platform::ParteMime& p, int profondita = 0) {
  // Walks the parts depth first and stops at each .eml part, whose content is read as a message of
  // its own and not searched for further ones. A message without .eml parts gives an empty list,
  // which TestoMessaggioPec takes as the sign to read the outer message instead.
  QList<platform::MessaggioRicevuto> r;
  // The root is level 0, so parts down to level 8 are examined; anything nested deeper is ignored,
  // which bounds the recursion.
  if (profondita > 8) return r;
  const bool eml = p.nomeFile.trimmed().toLower().endsWith(QStringLiteral(".eml"));
  if (eml) {
    platform::MessaggioRicevuto m;
    if (p.MessaggioIncluso() && !p.parti.isEmpty()) {
      m = platform::LeggiMessaggioRicevuto(p.contenuto);
    } else {
      m = platform::LeggiMessaggioRicevuto(p.contenuto);
    }
    r << m;
    return r;
  }
  for (const platform::ParteMime& f : p.parti) r += MessaggiInclusi(f, profondita + 1);
  return r;
}

QString DataOraAdesso() {
  return AdessoPc().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

}  // namespace

// The type is the key's place in the array counted from 1, and other code depends on the numbers:
// 1 to 4 are notices and become the document's StatoFE, 5 brings a received invoice, 6 is
// recognised but leads to no action in EseguiLetturaPec. When a subject holds two keys the earlier
// one wins; 0 means none.
int TipoMessaggioSdi(const QString& oggetto) {
  static const char* const chiavi[] = {"notifica di scarto", "mancata consegna",
                                       "ricevuta di consegna", "decorrenza termini",
                                       "invio file", "notifica di esito"};
  const QString o = oggetto.toLower();
  // The bound is the length of the array and must follow it when a key is added.
  for (int k = 0; k < 6; ++k)
    if (o.contains(QLatin1String(chiavi[k]))) return k + 1;
  return 0;
}

// The second test keeps only unaccented letters and digits, so separators do not matter:
// "Invio_Fattura-Elettronica 5" is reduced to "inviofatturaelettronica5" and matches. The answer
// decides only whether a message may be left marked as read.
bool OggettoRelativoFE(const QString& oggetto) {
  const QString o = oggetto.toLower();
  if (o.contains(QStringLiteral("invio fattura elettronica"))) return true;
  QString ridotto;
  for (const QChar c : o)
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) ridotto += c;
  return ridotto.contains(QStringLiteral("inviofatturaelettronica"));
}

// The emptiness checks are needed because every text contains the empty string: without them a
// blank domain would accept all senders.
bool MittenteSdi(const QString& indirizzo, const QString& nome) {
  return (!DominioPecSdiIndirizzo.isEmpty() &&
          indirizzo.toLower().contains(DominioPecSdiIndirizzo.toLower())) ||
         (!DominioPecSdiNome.isEmpty() && nome.toLower().contains(DominioPecSdiNome.toLower()));
}

// Types outside 1 to 4 give an empty text, which AggiornaRigaDaNotifica treats as nothing to
// compare.
QString StatoDaTipoNotifica(int tipo) {
  return tipo >= 1 && tipo <= 4 ? TestoStatoSdi(tipo, 0) : QString();
}

// Uses the first line holding the opening marker, even when what follows it is empty, and never
// looks on later lines. Without the closing marker the rest of the line is taken: "con
// identificativo 123, del" closed by "," gives "123", and "con identificativo 123" gives the same.
// Matching is case-sensitive.
QString EstraiTraMarcatori(const QStringList& righe, const QString& inizio, const QString& fine) {
  for (const QString& riga : righe) {
    const qsizetype p = riga.indexOf(inizio);
    if (p < 0) continue;
    QString resto = riga.mid(p + inizio.size());
    if (!fine.isEmpty()) {
      const qsizetype f = resto.indexOf(fine);
      if (f >= 0) resto.truncate(f);
    }
    return TrimControlli(resto);
  }
  return QString();
}

QString NomeFileNotifica(const QString& nome) {
  QString n = nome.trimmed();
  n = n.mid(qMax(n.lastIndexOf(u'/'), n.lastIndexOf(u'\\')) + 1);
  // Two rounds remove a double extension: "IT1_a.xml.p7m" becomes "IT1_a.xml", then "IT1_a". A dot
  // in first place is left, so the name is not emptied. The result is compared as it stands with
  // the "File XML" column, which therefore must hold names without extension.
  for (int volte = 0; volte < 2; ++volte) {
    const qsizetype punto = n.lastIndexOf(u'.');
    if (punto > 0) n.truncate(punto);
  }
  return SoloCaratteriStampabili(n).trimmed();
}

// Types 1 and 2 are read from the sentences of the message, types 3 and 4 from the one-line
// elements made by RaccogliRigheXml. Whatever is not found stays empty, and an empty file name
// later makes the notice an error. The delivery date is left as written; AggiornaRigaDaNotifica
// converts it.
DatiNotificaPec EstraiDatiNotifica(const QString& testo, int tipo) {
  QString t = testo;
  // The pair must be replaced before the lone carriage return, or each line end would produce an
  // extra empty line.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  const QStringList righe = t.split(u'\n');
  DatiNotificaPec d;
  QString nome, id, data;
  switch (tipo) {
    case 1:
      nome = EstraiTraMarcatori(righe, QStringLiteral("Il file"), QStringLiteral("ricevuto in data"));
      id = EstraiTraMarcatori(righe, QStringLiteral("con identificativo"),
                              QStringLiteral("e' stato scartato"));
      break;
    case 2:
      nome = EstraiTraMarcatori(righe, QStringLiteral("trasmettere al destinatario il file"),
                                QStringLiteral(","));
      id = EstraiTraMarcatori(righe, QStringLiteral("con identificativo"), QStringLiteral(","));
      break;
    case 3:
    case 4:
      nome = EstraiTraMarcatori(righe, QStringLiteral("<NomeFile>"), QStringLiteral("</NomeFile>"));
      id = EstraiTraMarcatori(righe, QStringLiteral("<IdentificativoSdI>"),
                              QStringLiteral("</IdentificativoSdI>"));
      if (tipo == 3)
        data = EstraiTraMarcatori(righe, QStringLiteral("<DataOraConsegna>"),
                                  QStringLiteral("</DataOraConsegna>"));
      break;
    default:
      break;
  }
  d.nomeFile = NomeFileNotifica(nome);
  d.identificativo = SoloCifre(id);
  d.dataConsegna = data;
  if (tipo == 1) {
    // The reasons of a rejection: each error's code and description, in order.
    QStringList codici, descrizioni;
    // Tests for the marker rather than for a non-empty value, so a blank code or description still
    // takes its place and the pairs below do not shift.
    for (const QString& r : righe) {
      const QString c = EstraiTraMarcatori({r}, QStringLiteral("<Codice>"), QStringLiteral("</Codice>"));
      if (r.contains(QStringLiteral("<Codice>"))) codici << c;
      const QString s =
          EstraiTraMarcatori({r}, QStringLiteral("<Descrizione>"), QStringLiteral("</Descrizione>"));
      if (r.contains(QStringLiteral("<Descrizione>"))) descrizioni << s;
    }
    // Paired by position up to the longer list, with value() giving an empty text for the missing
    // half: codes A and B with the single description x give "A - x" and "B -".
    for (int i = 0; i < qMax(codici.size(), descrizioni.size()); ++i)
      d.motivi << (codici.value(i) + QStringLiteral(" - ") + descrizioni.value(i)).trimmed();
  }
  return d;
}

// righe is emptied first, so a failure never leaves lines of an earlier call. The size limit
// applies to the received bytes and again to the content taken out of a signed file.
bool RigheXmlNotifica(const QByteArray& dati, QStringList& righe, QString& errore) {
  righe.clear();
  if (dati.size() > DimensioneMassimaXml) {
    errore = QStringLiteral("file troppo grande");
    return false;
  }
  QByteArray xml = dati;
  // Anything whose first non-blank byte is not an opening angle bracket is handled as a signed
  // file, whatever its name says.
  if (!dati.trimmed().startsWith('<')) {
    // A signed notice (.p7m, DER or base 64): its content.
    TPKCS7 firmato;
    firmato.OpenDati(dati);
    if (!firmato.Aperto()) {
      errore = QStringLiteral("file firmato non leggibile");
      return false;
    }
    xml = firmato.Content();
    if (xml.size() > DimensioneMassimaXml) {
      errore = QStringLiteral("file troppo grande");
      return false;
    }
  }
  // A notice is data only: read by the routine for every XML from outside (no DOCTYPE, no
  // entity, no network, a size limit).
  const DocXmlEsterno doc = LeggiXmlEsterno(xml, DimensioneMassimaXml, errore);
  if (!doc) return false;
  // The lines are copies, so they outlive the parsed document, which is released on return.
  RaccogliRigheXml(xmlDocGetRootElement(doc.get()), righe);
  return true;
}

// The order of the text matters, since EstraiDatiNotifica takes the first match: the included
// messages' words, then the envelope's, then the XML lines. An unreadable attachment adds an entry
// to problemi and the rest is still read.
QString TestoMessaggioPec(const platform::MessaggioRicevuto& m, QStringList& problemi) {
  QStringList testi, xml;
  const QList<platform::MessaggioRicevuto> inclusi = MessaggiInclusi(m.radice);
  auto leggi = [&](const platform::ParteMime& radice, bool allegatiXml) {
    for (const platform::ParteMime* p : platform::PartiFoglia(radice)) {
      // A plain text part with a file name is an attachment, not the message's words, so it is
      // left out of the text.
      if (p->tipo == u"text/plain" && p->nomeFile.isEmpty()) {
        testi << p->Testo();
      } else if (allegatiXml && NomeXml(p->nomeFile)) {
        QStringList righe;
        QString errore;
        if (RigheXmlNotifica(p->contenuto, righe, errore))
          xml += righe;
        else
          problemi << QStringLiteral("Allegato %1 non leggibile: %2")
                          .arg(platform::DecodificaIntestazione(p->nomeFile.toUtf8()), errore);
      }
    }
  };
  // Each message inside (the exchange system's words and its notice), then the certified-mail
  // envelope's own text (the provider's words).
  for (const platform::MessaggioRicevuto& i : inclusi) leggi(i.radice, true);
  if (inclusi.isEmpty()) {
    leggi(m.radice, true);
  } else {
    for (const platform::ParteMime* p : platform::PartiFoglia(m.radice)) {
      if (p->tipo == u"text/plain" && p->nomeFile.isEmpty()) {
        testi << p->Testo();
        // Only the envelope's first unnamed text part is wanted; later ones are ignored.
        break;
      }
    }
  }
  return (testi + xml).join(QStringLiteral("\r\n"));
}

// Reduces a name chosen by the sender to a bare file name: the folder part goes first, then a
// drive prefix, then forbidden, control and invisible format characters become "_". For instance
// "tmp/a?b.xml" gives "a_b.xml". Without these steps the name could point outside the target
// folder or be refused by the file system.
QString NomeFileDaPec(const QString& nome) {
  QString n = platform::DecodificaIntestazione(nome.toUtf8()).trimmed();
  n = n.mid(qMax(n.lastIndexOf(u'/'), n.lastIndexOf(u'\\')) + 1);
  if (n.size() >= 2 && n[1] == u':') n = n.mid(2);
  QString r;
  for (const QChar c : n) {
    if (c.unicode() < 32 || c == u'<' || c == u'>' || c == u':' || c == u'"' || c == u'|' ||
        c == u'?' || c == u'*' || c == u'/' || c == u'\\' || c.category() == QChar::Other_Format)
      r += u'_';
    else
      r += c;
  }
  while (r.startsWith(u'.') || r.startsWith(u' ')) r.remove(0, 1);
  while (r.endsWith(u'.') || r.endsWith(u' ')) r.chop(1);
  // Keeps the last 200 characters, not the first, so that the extension survives.
  if (r.size() > 200) r = r.right(200);
  // A name made only of dots and spaces has been stripped to nothing by now and still needs a file
  // name.
  if (r.isEmpty()) r = QStringLiteral("allegato");
  return r;
}

// Splits at the first dot so that a double extension stays whole: "inv.xml.p7m" becomes "inv
// (2).xml.p7m", then "inv (3).xml.p7m". The path is only found free, not reserved; the caller has
// to create the file.
QString PercorsoLibero(const QString& cartella, const QString& nome) {
  const QString base = QDir(cartella).filePath(nome);
  if (!QFileInfo::exists(base)) return base;
  const QFileInfo fi(nome);
  const QString radice = nome.contains(u'.') ? nome.left(nome.indexOf(u'.')) : nome;
  const QString est = nome.contains(u'.') ? nome.mid(nome.indexOf(u'.')) : QString();
  Q_UNUSED(fi);
  for (int k = 2;; ++k) {
    const QString p = QDir(cartella).filePath(radice + QStringLiteral(" (%1)").arg(k) + est);
    if (!QFileInfo::exists(p)) return p;
  }
}

// Row 0 holds the titles. The match is exact, the first of two equal titles is used, and -1 stands
// for a missing title or an empty list.
int ElencoFatturePec::Colonna(const QString& titolo) const {
  if (righe.isEmpty()) return -1;
  return int(righe[0].indexOf(titolo));
}

// A missing column, a row out of range and a short row all read as empty, so callers cannot tell
// them from a blank cell.
QString ElencoFatturePec::Cella(int riga, const QString& titolo) const {
  const int c = Colonna(titolo);
  if (c < 0 || riga < 0 || riga >= righe.size()) return QString();
  return righe[riga].value(c);
}

// Does nothing when the column or row is missing, so a summary without some columns can still be
// processed. A short row is first padded: writing column 5 in a row of 3 fields makes it 6 long.
void ElencoFatturePec::ImpostaCella(int riga, const QString& titolo, const QString& valore) {
  const int c = Colonna(titolo);
  if (c < 0 || riga < 0 || riga >= righe.size()) return;
  while (righe[riga].size() <= c) righe[riga] << QString();
  righe[riga][c] = valore;
}

// Changing the copy leaves the caller's list untouched, as Qt's lists separate at the first write.
// Row 0 is skipped to keep the titles. The document type is not set here: the caller does that.
ElencoFatturePec CopiaElencoRiepilogo(const QList<QStringList>& riepilogo) {
  ElencoFatturePec e;
  e.righe = riepilogo;
  const int c = e.Colonna(QStringLiteral("Fatt"));
  if (c >= 0)
    for (int r = 1; r < e.righe.size(); ++r)
      if (c < e.righe[r].size()) e.righe[r][c] = e.righe[r][c].trimmed().toUpper();
  return e;
}

// Identifies the document by type, year, series and number, all taken from the row except the
// type. The row must already hold the new identifier and delivery date, because they are read from
// its cells and not passed in. False means nothing was saved.
bool AggiornaDocumentoDaNotifica(const ElencoFatturePec& elenco, int riga, int tipo,
                                 StatoLetturaPec& stato) {
  if (riga < 1 || riga >= elenco.righe.size()) return false;
  bool numeroOk = false;
  const int numero = elenco.Cella(riga, QStringLiteral("Progr.")).trimmed().toInt(&numeroOk);
  const QString lettera = elenco.Cella(riga, QStringLiteral("/B")).trimmed();
  const QString data = elenco.Cella(riga, QStringLiteral("Data")).trimmed();
  bool annoOk = false;
  // Takes the third part of the dd/MM/yyyy date and at most four characters of it, dropping a time
  // that may follow. A two-digit year is moved into this century: 24 becomes 2024.
  int anno = data.section(u'/', 2, 2).trimmed().left(4).toInt(&annoOk);
  if (annoOk && anno < 100) anno += 2000;
  if (!numeroOk || numero <= 0 || !annoOk || anno < 1900) return false;
  const int tipoDoc = elenco.tipoDocumento > 0 ? elenco.tipoDocumento : TipoDocFattura;
  const int serie = lettera.isEmpty() ? 0 : IndiceBollettarioDaLettera(lettera);

  std::optional<Documento> letto = LeggiDocumento(tipoDoc, anno, serie, numero);
  if (!letto) return false;
  Documento doc = std::move(*letto);
  // An empty slot of the store reads as a header of number 0: no document is there.
  if (doc.Testata.REC.NumDoc <= 0) return false;
  if (!AccessoDocumento(doc.Testata.REC)) return false;
  Rec_TestFatt2v& t = doc.Testata.REC;

  // The text is twelve fields closed by "|", and value() reads absent ones as empty, so a blank or
  // shorter old text is accepted.
  QStringList campi = t.sDati_SdI.split(u'|');
  if (!campi.value(0).isEmpty() && campi.value(0) != u"^1") ControllaVersioneSdi(campi.value(0));
  const QString sdi = elenco.Cella(riga, QStringLiteral("Sdi/file (SdI)"));
  const QString consegna = elenco.Cella(riga, QStringLiteral("Data Cons (SdI)"));
  const QString fileXml = elenco.Cella(riga, QStringLiteral("File XML"));
  stato.Log(QStringLiteral("Aggiorno il doc N. %1/%2/%3")
                .arg(numero)
                .arg(lettera.isEmpty() ? QString(LetteraBollettario(serie)) : lettera)
                .arg(anno % 100, 2, 10, QLatin1Char('0')));
  stato.Log(QStringLiteral("            con i dati: Rif.SdI ") + sdi + QStringLiteral(" Tipo \"") +
            StatoDaTipoNotifica(tipo) + QStringLiteral("\" data consegna ") + consegna);
  // Fields 1 to 7 and 9 are carried over, 8 takes the identifier, 10 the delivery date, and 11 is
  // left empty. From a blank old text, identifier S and date D give "^1||||||||S||D||". Changing
  // the count would shift the columns for whoever reads them by position.
  QString nuovo = QStringLiteral("^1|");
  for (int k = 1; k <= 7; ++k) nuovo += campi.value(k) + u'|';
  nuovo += sdi + u'|' + campi.value(9) + u'|' + consegna + QStringLiteral("||");
  // A different name is only logged: the update goes on and the document keeps its own nf_Xml.
  if (t.nf_Xml.trimmed() != fileXml)
    stato.Log(QStringLiteral("Attenzione!!! Nome file diverso ") + t.nf_Xml + QStringLiteral(" <> ") +
              fileXml);
  t.sDati_SdI = nuovo;
  t.StatoFE = std::uint8_t(tipo);
  if (!ScriviDocumento(doc, false, false)) return false;
  // Logged on the document only after the save has succeeded.
  LogDocumento(doc, QStringLiteral("Aggiornati i Dati SdI da pec"));
  return true;
}

// True only when the stored document was saved. The row's cells are filled before the call that
// saves, because AggiornaDocumentoDaNotifica reads them from there.
bool AggiornaRigaDaNotifica(ElencoFatturePec& elenco, const DatiNotificaPec& dati, int tipo,
                            StatoLetturaPec& stato) {
  int riga = -1;
  for (int r = 1; r < elenco.righe.size(); ++r)
    if (elenco.Cella(r, QStringLiteral("File XML")) == dati.nomeFile) {
      riga = r;
      break;
    }
  const QString data = ConvertiDataIso(dati.dataConsegna);
  // The second test is needed because an empty name equals the empty "File XML" cell of an invoice
  // without a file, and would pick that row.
  if (riga < 0 || dati.nomeFile.isEmpty()) {
    ++stato.errori;
    const QString e = QStringLiteral(">>> Errore >>> N. %1 ").arg(stato.errori) +
                      QStringLiteral("Documento non trovato nel riepilogo") +
                      QStringLiteral("   File ") + dati.nomeFile + QStringLiteral(" SdI ") +
                      dati.identificativo + QStringLiteral(" Consegna =") + data +
                      QStringLiteral(" Stato=");
    stato.Log(e);
    stato.righeErrore << e;
    return false;
  }
  const QString statoTesto = StatoDaTipoNotifica(tipo);
  const QString attuale = elenco.Cella(riga, QStringLiteral("Stato FE")).trimmed();
  // The state moves only from blank or from the texts of types 1 and 4. A row already showing type
  // 2 or 3 keeps its state, and its document is not saved again.
  const bool puoCambiare = attuale.isEmpty() || attuale == StatoDaTipoNotifica(1) ||
                           attuale == StatoDaTipoNotifica(4);
  bool cambiato = false;
  const QList<std::pair<QString, QString>> confronti = {
      {QStringLiteral("Sdi/file (SdI)"), dati.identificativo},
      {QStringLiteral("File XML"), dati.nomeFile},
      {QStringLiteral("Data Cons (SdI)"), data},
      {QStringLiteral("Stato FE"), puoCambiare ? statoTesto : QString()}};
  // Empty new values are not differences, so a notice without a delivery date does not cause a
  // save by itself. One difference is enough, hence the log names only the first.
  for (const auto& [titolo, valore] : confronti) {
    const QString vecchio = elenco.Cella(riga, titolo);
    if (!valore.isEmpty() && valore != vecchio) {
      stato.Log(QStringLiteral("Diversi_Unit >>> [") + valore + QStringLiteral("] <> [") + vecchio +
                u']');
      cambiato = true;
      break;
    }
  }
  const QStringList prima = elenco.righe[riga];
  elenco.ImpostaCella(riga, QStringLiteral("Sdi/file (SdI)"), dati.identificativo);
  elenco.ImpostaCella(riga, QStringLiteral("File XML"), dati.nomeFile);
  elenco.ImpostaCella(riga, QStringLiteral("Data Cons (SdI)"), data);
  if (puoCambiare) elenco.ImpostaCella(riga, QStringLiteral("Stato FE"), statoTesto);
  // With no difference found, as when the same notice is read again, the store is not touched and
  // the row is not counted.
  if (!(cambiato && puoCambiare)) return false;
  if (!AggiornaDocumentoDaNotifica(elenco, riga, tipo, stato)) {
    // The stored invoice was not read, opened or saved: the list keeps what the store holds,
    // so that the next run tries again, and the row is not counted.
    elenco.righe[riga] = prima;
    stato.Log(QStringLiteral("Documento N. %1 non aggiornato")
                  .arg(elenco.Cella(riga, QStringLiteral("Fatt"))));
    return false;
  }
  ++stato.aggiornati;
  return true;
}

// Looks only inside the included .eml messages; a file attached directly to the envelope is not
// saved. perImportazione adds the XML check and the entries in the import lists. The result counts
// files already on disk as well as new ones.
int SalvaAllegatiEml(const platform::MessaggioRicevuto& m, const QString& cartella,
                     bool perImportazione, StatoLetturaPec& stato) {
  QString rifSdi;
  if (perImportazione) {
    const QString o = m.oggetto.toLower();
    const qsizetype p = o.indexOf(QStringLiteral("invio file"));
    // Skips the ten characters of "invio file" and hands the rest of the subject to SoloCifre: for
    // "Invio File 123" that is " 123".
    if (p >= 0) rifSdi = SoloCifre(o.mid(p + 10));
  }
  int salvati = 0;
  // The failure is noted and 0 returned, so the reading of the mailbox goes on, unlike a failed
  // write below.
  if (!QDir().mkpath(cartella)) {
    stato.problemi << QStringLiteral("Impossibile creare la cartella ") + cartella;
    stato.Log(stato.problemi.last());
    return 0;
  }
  for (const platform::MessaggioRicevuto& interno : MessaggiInclusi(m.radice)) {
    const QString eml = QDir(DirTmp).filePath(QStringLiteral("postacert.eml"));
    stato.Log(QStringLiteral("nf = ") + eml);
    for (const platform::ParteMime* p : platform::PartiFoglia(interno.radice)) {
      if (p->nomeFile.trimmed().isEmpty()) continue;
      const QString originale = platform::DecodificaIntestazione(p->nomeFile.toUtf8()).trimmed();
      // Tested on the upper-cased name, so "_mt_" is skipped too.
      if (originale.toUpper().contains(QStringLiteral("_MT_"))) continue;
      const QString nome = NomeFileDaPec(originale);
      // A received invoice that is no readable XML is reported and neither saved nor
      // imported: it would only take the name of the good copy the supplier sends again.
      if (perImportazione && NomeXml(nome)) {
        QStringList righe;
        QString errore;
        if (!RigheXmlNotifica(p->contenuto, righe, errore)) {
          stato.problemi << QStringLiteral("Il file %1 della pec \"%2\" non è leggibile (%3): "
                                           "non viene importato")
                                .arg(nome, m.oggetto, errore);
          stato.Log(stato.problemi.last());
          continue;
        }
      }
      // The same file already saved (a mailbox read twice) is not written again; another file
      // of the same name gets a free name beside it.
      QString percorso = QDir(cartella).filePath(nome);
      bool giaPresente = false;
      if (QFileInfo::exists(percorso)) {
        QByteArray esistente;
        // Compares the whole content, since an equal name alone does not prove an equal file.
        if (platform::LeggiFileIntero(percorso, esistente) && esistente == p->contenuto)
          giaPresente = true;
        else
          percorso = PercorsoLibero(cartella, nome);
      }
      if (!giaPresente) {
        QString errore;
        if (!platform::SalvaFileIntero(percorso, p->contenuto, &errore)) {
          stato.problemi << QStringLiteral("Impossibile salvare il file %1: %2").arg(percorso, errore);
          stato.Log(stato.problemi.last());
          // Ends the whole run: EseguiLetturaPec catches this, disconnects, and applies none of
          // the queued notices.
          throw std::runtime_error(stato.problemi.last().toStdString());
        }
      }
      // Files found already on disk are listed too. The lists grow together, one field each, and
      // the name comes from percorso because it may have gained a " (2)".
      if (perImportazione) {
        ListaFileFeRicevute += CampoLista(QFileInfo(percorso).fileName());
        ListaRifSdiFeRicevute += CampoLista(rifSdi);
        ListaDateFeRicevute +=
            CampoLista(m.data.isValid() ? m.data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        ++stato.trovati;
        stato.Log(QStringLiteral("nf-eml FE Acquisto = ") + QFileInfo(percorso).fileName());
      }
      ++salvati;
    }
    stato.Log(QString());
    stato.Log(QString());
  }
  return salvati;
}

// The bounds are zero-based and inclusive. With 120 messages, the last 50 give 70 to 119, and
// numbers 10 to 500 give 9 to 119. Numbers given in reverse, as 20 to 10, leave primo above
// ultimo, so the reading loop does not run.
void IntervalloMessaggi(const ParametriLetturaPec& p, int totale, int& primo, int& ultimo) {
  ultimo = totale - 1;
  primo = 0;
  auto limita = [](int x, int a, int b) { return qMax(a, qMin(x, b)); };
  if (p.ultime && p.numeroUltime < totale) {
    primo = totale - p.numeroUltime;
  } else if (!p.ultime && p.daNumero) {
    primo = limita(p.da - 1, 0, ultimo);
    ultimo = limita(p.a - 1, 0, ultimo);
  }
}

// False means the run broke off, with the reason in stato; a folder that does not exist returns
// true and is listed among the problems. stato is reset here, so nothing put in it beforehand
// survives.
bool EseguiLetturaPec(platform::ClientImap& client, const ParametriLetturaPec& p,
                      ElencoFatturePec* elenco, StatoLetturaPec& stato,
                      const std::function<void(int, int)>& avanzamento) {
  ListaFileFeRicevute.clear();
  ListaRifSdiFeRicevute.clear();
  ListaDateFeRicevute.clear();
  stato = StatoLetturaPec();
  // Without a summary no notice is queued, which is what makes the dereference of elenco at the
  // end valid.
  const bool notifiche = p.modo == ModoLetturaPec::Notifiche && elenco;
  stato.Log(QStringLiteral(">>> Inizio importazione Dati dalla pec, cartella: \"") + p.cartella +
            QStringLiteral("\" <<<  -  ") + DataOraAdesso());
  // Shared way out for failures: it records the message, disconnects and gives the false to
  // return.
  auto fallisci = [&](const QString& messaggio) {
    stato.errore = true;
    stato.messaggioErrore = messaggio;
    stato.Log(QStringLiteral(">>> Errore >>> ") + messaggio);
    client.Disconnetti();
    return false;
  };
  if (!client.Connetti()) return fallisci(client.Errore().messaggio);
  stato.Log(QStringLiteral("Connessione ") + AdessoPc().time().toString(QStringLiteral("hh:mm:ss")));
  int totale = 0;
  if (!client.SelezionaCartella(p.cartella, totale)) {
    // A refusal is the server's answer about the folder; any other error concerns the connection
    // and ends the run.
    if (client.Errore().errore != platform::ErroreMail::MessaggioRifiutato)
      return fallisci(client.Errore().messaggio);
    stato.problemi << QStringLiteral("La cartella \"%1\" non esiste sulla pec").arg(p.cartella);
    stato.Log(stato.problemi.last());
    client.Disconnetti();
    return true;
  }
  stato.Log(QStringLiteral("Totale Messaggi = %1").arg(totale));
  int primo = 0, ultimo = 0;
  IntervalloMessaggi(p, totale, primo, ultimo);
  const int massimo = ultimo - primo + 1;
  // The notices are written into the invoices only once the whole mailbox has been read: a run
  // cut short (the server gone, the connection dropped) changes no invoice.
  QList<std::pair<DatiNotificaPec, int>> letti;
  try {
    // UIDs and flags are read a block at a time: one command for many messages.
    constexpr int Blocco = 500;
    for (int inizioBlocco = primo; inizioBlocco <= ultimo; inizioBlocco += Blocco) {
      // With 1200 messages the blocks are 0 to 499, 500 to 999 and 1000 to 1199.
      const int fineBlocco = qMin(ultimo, inizioBlocco + Blocco - 1);
      QList<platform::VoceMessaggioImap> voci;
      // IMAP numbers messages from 1, the range here from 0.
      if (!client.LeggiElenco(inizioBlocco + 1, fineBlocco + 1, voci))
        return fallisci(client.Errore().messaggio);
      for (const platform::VoceMessaggioImap& v : voci) {
        const int i = v.numero - 1;
        if (avanzamento) avanzamento(i - primo + 1, massimo);
        QByteArray mime;
        if (!client.LeggiMessaggio(v.uid, mime)) {
          const auto e = client.Errore().errore;
          if (e == platform::ErroreMail::MessaggioRifiutato || e == platform::ErroreMail::Altro) {
            stato.problemi << client.Errore().messaggio;
            stato.Log(client.Errore().messaggio);
            continue;  // a message that cannot be retrieved is skipped
          }
          return fallisci(client.Errore().messaggio);
        }
        const platform::MessaggioRicevuto m = platform::LeggiMessaggioRicevuto(mime);
        bool relativoFE = false;
        // A message without a valid date is left out when there is a lower limit, but passes an
        // upper one. The upper limit counts only when alVisibile is set too.
        const bool fuoriDate = (p.dal && (!m.data.isValid() || m.data.date() < p.dataDal)) ||
                               (p.al && p.alVisibile && m.data.isValid() && m.data.date() > p.dataAl);
        if (!fuoriDate) {
          const QString dataMessaggio = m.data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
          stato.Log(QString());
          stato.Log(QString());
          stato.Log(QStringLiteral("Analizzo il messaggio N. %1 del ").arg(v.numero) + dataMessaggio +
                    u' ' + QString(134, u'<'));
          stato.Log(QStringLiteral("Address...=") + m.mittenteIndirizzo);
          stato.Log(QStringLiteral("Name...=") + m.mittenteNome);
          stato.Log(QStringLiteral("Obj....=") + m.oggetto);
          const QString oggetto = m.oggetto.toLower();
          relativoFE = OggettoRelativoFE(m.oggetto);
          if (MittenteSdi(m.mittenteIndirizzo, m.mittenteNome)) {
            const int tipo = TipoMessaggioSdi(m.oggetto);
            if (tipo >= 1 && tipo <= 4) relativoFE = true;
            if (tipo == 5 && p.scaricaAcquisti) relativoFE = true;
            stato.Log(oggetto + QStringLiteral(" >>> Tp=%1 < < < < < < < < < ").arg(tipo));
            // Saved to disk while reading, unlike the notices: if the run breaks off later, these
            // files stay there.
            if (tipo == 5 && p.scaricaAcquisti) {
              stato.Log(QStringLiteral("Ric. Fattura di Acquisto : %1")
                            .arg(platform::PartiFoglia(m.radice).size()));
              SalvaAllegatiEml(m, p.cartellaFeRicevute, true, stato);
              stato.Log(QString());
              stato.Log(QString());
            } else if (tipo >= 1 && tipo <= 4 && notifiche) {
              QStringList problemi;
              const QString testo = TestoMessaggioPec(m, problemi);
              for (const QString& pr : problemi) {
                stato.problemi << pr;
                stato.Log(pr);
              }
              const DatiNotificaPec d = EstraiDatiNotifica(testo, tipo);
              // Only queued here; the log lines below describe what was read, not yet what was
              // changed.
              letti.append({d, tipo});
              if (tipo == 1) {
                stato.scarti << QStringLiteral("Fattura %1 scartata dal SdI (identificativo %2)%3")
                                    .arg(d.nomeFile, d.identificativo,
                                         d.motivi.isEmpty() ? QString()
                                                            : QStringLiteral(": ") +
                                                                  d.motivi.join(QStringLiteral("; ")));
              }
              stato.log += testo.split(QStringLiteral("\r\n"));
              stato.Log(QStringLiteral("StatoFE  =          ") + StatoDaTipoNotifica(tipo));
              stato.Log(QStringLiteral("IdentificativoSdI = ") + d.identificativo);
              stato.Log(QStringLiteral("NomeFile =          ") + d.nomeFile);
              stato.Log(QStringLiteral("DataOraConsegna =  ") + d.dataConsegna);
              for (const QString& motivo : d.motivi) stato.Log(QStringLiteral("Motivo scarto = ") + motivo);
              stato.Log(QString());
              stato.Log(QString());
              if (p.scaricaNotifiche && !p.cartellaNotifiche.isEmpty())
                SalvaAllegatiEml(m, p.cartellaNotifiche, false, stato);
            }
          }
        }
        // A message that was unread stays unread, unless FE messages are to be marked read.
        if (!(p.segnaLette && relativoFE) && !v.Letto()) {
          // Writes back the flags that came with the list, taken before the message was fetched.
          // Messages outside the dates have relativoFE false, so they are restored as well.
          if (!client.ImpostaFlag(v.uid, v.flag)) {
            const auto e = client.Errore().errore;
            // A refused flag is logged and passed over, as it affects only the read mark; other
            // errors end the run.
            if (e != platform::ErroreMail::MessaggioRifiutato)
              return fallisci(client.Errore().messaggio);
            stato.Log(client.Errore().messaggio);
          }
        }
      }
    }
  } catch (const std::exception& e) {
    return fallisci(QString::fromStdString(e.what()));
  }
  client.Disconnetti();
  // Applied in mailbox order, and each notice sees the row as the previous one left it: a
  // rejection followed by a delivery for the same file ends as delivered.
  for (const auto& [d, tipo] : letti) AggiornaRigaDaNotifica(*elenco, d, tipo, stato);
  return true;
}

// Must follow EseguiLetturaPec, whose counters it reads. It completes the log and returns the
// shorter text for the user; after a failed run the error comes first and the counts still follow.
QString ChiudiLetturaPec(const ParametriLetturaPec& p, StatoLetturaPec& stato) {
  QStringList messaggio;
  if (stato.errore) messaggio << stato.messaggioErrore;
  stato.Log(QString());
  if (p.modo == ModoLetturaPec::Notifiche) {
    const int n = stato.aggiornati;
    const QString t = n == 0   ? QStringLiteral("Nessun documento Aggiornato")
                      : n == 1 ? QStringLiteral("Aggiornato un solo documento")
                               : QStringLiteral("Sono stati aggiornati i dati di %1 documenti").arg(n);
    stato.Log(t);
    messaggio << t;
    if (stato.errori > 0) {
      stato.Log(stato.errori == 1 ? QStringLiteral("Segnalato un errore")
                                  : QStringLiteral("Segnalati %1 errori").arg(stato.errori));
      stato.Log(QString());
      // The error lines are already scattered through the log; they are repeated here so that they
      // stand together at the end.
      stato.log += stato.righeErrore;
    }
  }
  if (p.scaricaAcquisti) {
    // Takes its text by value, so replacing the separators for reading does not alter the global
    // lists the importer uses.
    auto lista = [](QString t) { return t.replace(u'|', QStringLiteral(" - ")); };
    stato.Log(QString());
    stato.Log(QStringLiteral("Lista doc. da Importare: ") + lista(ListaFileFeRicevute));
    stato.Log(QStringLiteral("Lista Rif. SdI dei doc. da Importare: ") + lista(ListaRifSdiFeRicevute));
    stato.Log(QStringLiteral("Lista Date di Consegna dei doc. da Importare: ") +
              lista(ListaDateFeRicevute));
    stato.Log(QString());
    const int f = stato.trovati;
    const QString t = f == 0   ? QStringLiteral("Nessun documento di acquisto trovato")
                      : f == 1 ? QStringLiteral("Trovato un solo documento")
                               : QStringLiteral("Sono stati trovati %1 documenti").arg(f);
    stato.Log(t);
    messaggio << t;
  }
  // The empty string becomes a blank line that sets the rejections, and then the problems, apart
  // from the counts.
  if (!stato.scarti.isEmpty()) messaggio << QString() << stato.scarti;
  if (!stato.problemi.isEmpty()) messaggio << QString() << stato.problemi;
  return messaggio.join(u'\n');
}

}  // namespace qo
