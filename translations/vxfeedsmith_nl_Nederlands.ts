<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="nl">
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../ui/aboutdialog.cpp" line="+65"/>
        <source>Feedsmith is een programma van Chronvale.</source>
        <translation>Feedsmith is een programma van Chronvale.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>About Feedsmith</source>
        <translation>Over Feedsmith</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Feedsmith versie:</source>
        <translation>Feedsmith versie:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sluiten</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>CreateXML</name>
    <message>
        <location filename="../documents/createxml.cpp" line="+185"/>
        <source>Er is geen folder opgegeven voor het aanmaken van XML</source>
        <translation>Er is geen folder opgegeven voor het aanmaken van XML</translation>
    </message>
    <message>
        <location filename="../documents/createxml_events.cpp" line="+51"/>
        <source>created xml for</source>
        <translation>xml aangemaakt voor</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>created json for</source>
        <translation>json aangemaakt voor</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+4"/>
        <source>created xml</source>
        <translation>xml aangemaakt</translation>
    </message>
    <message>
        <location line="-2"/>
        <location line="+4"/>
        <source>created json</source>
        <translation>json aangemaakt</translation>
    </message>
    <message>
        <location filename="../documents/createxml_menu.cpp" line="+64"/>
        <location line="+2"/>
        <location filename="../documents/createxml_teampoints.cpp" line="+41"/>
        <location line="+2"/>
        <location filename="../documents/createxml_whatishappening.cpp" line="+30"/>
        <location line="+2"/>
        <source>created</source>
        <translation>aangemaakt</translation>
    </message>
    <message>
        <location filename="../documents/sections/participations.cpp" line="+17"/>
        <location line="+2"/>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <location line="-1"/>
        <location line="+2"/>
        <source>q</source>
        <translation>q</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>qR</source>
        <translation>qR</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>qJ</source>
        <translation>qJ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>qD</source>
        <translation>qD</translation>
    </message>
</context>
<context>
    <name>FTP</name>
    <message>
        <location filename="../transfer/uploadmirror.cpp" line="+248"/>
        <source>Upload finished: %1</source>
        <translation>Upload klaar: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Upload failed: %1</source>
        <translation>Upload mislukt: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Connect to host finished: %1</source>
        <translation>Verbinding met de server klaar: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connect to host failed: %1</source>
        <translation>Verbinding met de server mislukt: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Listing abandoned: %1</source>
        <translation>Lijst opgegeven: %1</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Uploaded OK</source>
        <translation>Geüpload</translation>
    </message>
</context>
<context>
    <name>FtpClient</name>
    <message>
        <location filename="../transfer/ftpclient.cpp" line="+954"/>
        <source>host key of %1 has changed, refused: the server shows %2, %3 holds another</source>
        <translation>hostsleutel van %1 is gewijzigd, geweigerd: de server toont %2, %3 bevat een andere</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>host key of %1 is unknown, refused: the server shows %2; accept it as host key or add it to %3</source>
        <translation>hostsleutel van %1 is onbekend, geweigerd: de server toont %2; aanvaard hem als hostsleutel of voeg hem toe aan %3</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../ui/mainwindow.cpp" line="+248"/>
        <location line="+864"/>
        <source>&amp;Restore</source>
        <translation>&amp;Herstellen</translation>
    </message>
    <message>
        <location line="-862"/>
        <location line="+863"/>
        <source>&amp;Quit</source>
        <translation>&amp;Afsluiten</translation>
    </message>
    <message>
        <location line="-757"/>
        <source>Er is geen directory opgegeven.
</source>
        <translation>Er is geen directory opgegeven.
</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Er is geen gebruikersnaam opgegeven.
</source>
        <translation>Er is geen gebruikersnaam opgegeven.
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Er is geen wachtwoord opgegeven.
</source>
        <translation>Er is geen wachtwoord opgegeven.
</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Niet ingevuld</source>
        <translation>Niet ingevuld</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../ui/mainwindowui.cpp" line="+262"/>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+55"/>
        <location filename="../ui/mainwindowui.cpp" line="+1"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Documenten aanmaken</source>
        <translation>Documenten aanmaken</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Onderdelen geschreven: %1 van %2</source>
        <translation>Onderdelen geschreven: %1 van %2</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Open folder</source>
        <translation>Map openen</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>De map moet een volledig pad zijn: %1</source>
        <translation>De map moet een volledig pad zijn: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is een bestand, geen map</source>
        <translation>%1 is een bestand, geen map</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../ui/mainwindowui.cpp" line="+9"/>
        <source>De map waarin de bestanden komen; typ een volledig pad of kies er een</source>
        <translation>De map waarin de bestanden komen; typ een volledig pad of kies er een</translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../ui/mainwindowui.cpp" line="-12"/>
        <source>Verberg details</source>
        <translation>Verberg details</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../ui/mainwindowui.cpp" line="+1"/>
        <source>Toon details</source>
        <translation>Toon details</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Webpagina uitgezet: zij leest de JSON-bestanden</source>
        <translation>Webpagina uitgezet: zij leest de JSON-bestanden</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>JSON aangezet: de webpagina leest de JSON-bestanden</source>
        <translation>JSON aangezet: de webpagina leest de JSON-bestanden</translation>
    </message>
    <message>
        <location line="+97"/>
        <location filename="../ui/mainwindowui.cpp" line="+15"/>
        <source>Afsluiten</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ben je zeker dat je Feedsmith wilt afsluiten?</source>
        <translation>Ben je zeker dat je Feedsmith wilt afsluiten?</translation>
    </message>
    <message>
        <location line="+304"/>
        <source>Meer servers (%1)...</source>
        <translation>Meer servers (%1)...</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>wacht op de start</source>
        <translation>wacht op de start</translation>
    </message>
    <message>
        <location filename="../ui/mainwindowui.cpp" line="-60"/>
        <source>Naar map:</source>
        <translation>Naar map:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Stap 1) Kies een directory voor het aanmaken van bestanden.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Stap 1) Kies een directory voor het aanmaken van bestanden.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Webpagina met live uitslagen (leest de JSON)</source>
        <translation>Webpagina met live uitslagen (leest de JSON)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Stap 2) Geef een server op om de files naar te uploaden&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Stap 2) Geef een server op om de files naar te uploaden&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Adres:</source>
        <translation>Adres:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Netwerkmap:</source>
        <translation>Netwerkmap:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gebruikersnaam:</source>
        <translation>Gebruikersnaam:</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+28"/>
        <location line="+4"/>
        <source>Wachtwoord:</source>
        <translation>Wachtwoord:</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>Alleen XML/JSON/fotofinish:</source>
        <translation>Alleen XML/JSON/fotofinish:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gelijktijdige uploads:</source>
        <translation>Gelijktijdige uploads:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Versleuteld (TLS):</source>
        <translation>Versleuteld (TLS):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CA-bestand:</source>
        <translation>CA-bestand:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Certificaten om dat van de server mee te controleren; leeg: die van het systeem</source>
        <translation>Certificaten om dat van de server mee te controleren; leeg: die van het systeem</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>upload enkel XML&apos;s en JSON&apos;s uit de root folder en alles in de folder met fotofinish afbeeldingen</source>
        <translation>upload enkel XML&apos;s en JSON&apos;s uit de root folder en alles in de folder met fotofinish afbeeldingen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Servers die dezelfde bestanden krijgen, elk met zijn eigen adres, login en status</source>
        <translation>Servers die dezelfde bestanden krijgen, elk met zijn eigen adres, login en status</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Stap 3) Geef aan welke wedstrijd u wilt aanmaken.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Stap 3) Geef aan welke wedstrijd u wilt aanmaken.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Met de hand</source>
        <translation>Met de hand</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Geef de databaseserver zelf op, als het netwerk het zoeken naar servers tegenhoudt</source>
        <translation>Geef de databaseserver zelf op, als het netwerk het zoeken naar servers tegenhoudt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Geen server gevonden: vink &quot;Met de hand&quot; aan</source>
        <translation>Geen server gevonden: vink &quot;Met de hand&quot; aan</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>De servers die op het netwerk antwoordden. Staat de jouwe er niet bij, controleer dan of ze aan staat en in hetzelfde netwerk zit, of vul ze met de hand in.</source>
        <translation>De servers die op het netwerk antwoordden. Staat de jouwe er niet bij, controleer dan of ze aan staat en in hetzelfde netwerk zit, of vul ze met de hand in.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Poort:</source>
        <translation>Poort:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gebruiker:</source>
        <translation>Gebruiker:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Monitor:</source>
        <translation>Monitor:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>De login waarmee het volgen van wijzigingen op dezelfde server inlogt</source>
        <translation>De login waarmee het volgen van wijzigingen op dezelfde server inlogt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Competitie:</source>
        <translation>Competitie:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Minimaliseren</source>
        <translation>Minimaliseren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verberg het venster; publiceren gaat door</source>
        <translation>Verberg het venster; publiceren gaat door</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stop met publiceren en sluit het programma</source>
        <translation>Stop met publiceren en sluit het programma</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Over</source>
        <translation>Over</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Over Feedsmith</source>
        <translation>Over Feedsmith</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Over Qt</source>
        <translation>Over Qt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kies een map</source>
        <translation>Kies een map</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Console leegmaken</source>
        <translation>Console leegmaken</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Start of stop het publiceren</source>
        <translation>Start of stop het publiceren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Taal</source>
        <translation>Taal</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.cpp" line="-689"/>
        <source>Er is geen server gekozen.
</source>
        <translation>Er is geen server gekozen.
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Er is geen competitie gekozen.
</source>
        <translation>Er is geen competitie gekozen.
</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Publiceren gestart.</source>
        <translation>Publiceren gestart.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Publiceren gestopt.</source>
        <translation>Publiceren gestopt.</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>De competities van %1 konden niet gelezen worden: %2</source>
        <translation>De competities van %1 konden niet gelezen worden: %2</translation>
    </message>
    <message>
        <location line="-287"/>
        <source>Database gelezen: %1</source>
        <translation>Database gelezen: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Laatste upload: %1</source>
        <translation>Laatste upload: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wachtende bestanden: %1</source>
        <translation>Wachtende bestanden: %1</translation>
    </message>
</context>
<context>
    <name>NetworkAccess</name>
    <message>
        <location filename="../transfer/ftpclient.cpp" line="-852"/>
        <source>No error</source>
        <translation>Geen fout</translation>
    </message>
    <message>
        <location line="+654"/>
        <source>Download complete</source>
        <translation>Download klaar</translation>
    </message>
</context>
<context>
    <name>OutputFolder</name>
    <message>
        <location filename="../output/outputfolder.cpp" line="+25"/>
        <source>%1 is a symbolic link: no photo-finish images are written through it</source>
        <translation>%1 is een symbolische koppeling: er worden geen finishfoto&apos;s langs geschreven</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is not a folder: no photo-finish images are written</source>
        <translation>%1 is geen map: er worden geen finishfoto&apos;s geschreven</translation>
    </message>
</context>
<context>
    <name>OutputFolderLock</name>
    <message>
        <location filename="../output/outputfolderlock.cpp" line="+86"/>
        <source>unreadable lock %1 taken over</source>
        <translation>onleesbare vergrendeling %1 overgenomen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>lock %1 of process %2, which no longer runs, taken over</source>
        <translation>vergrendeling %1 van proces %2, dat niet meer draait, overgenomen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>cannot lock output folder %1: %2 is not a regular file; remove it</source>
        <translation>kan uitvoermap %1 niet vergrendelen: %2 is geen gewoon bestand; verwijder het</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>output folder %1 is already being published by %2 (process %3 on %4)</source>
        <translation>uitvoermap %1 wordt al gepubliceerd door %2 (proces %3 op %4)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>cannot lock output folder %1</source>
        <translation>kan uitvoermap %1 niet vergrendelen</translation>
    </message>
</context>
<context>
    <name>Publisher</name>
    <message>
        <location filename="../publishing/engine.cpp" line="+49"/>
        <source>cannot read competition %1: %2</source>
        <translation>kan competitie %1 niet lezen: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>competition %1 does not exist in database %2</source>
        <translation>competitie %1 bestaat niet in database %2</translation>
    </message>
    <message>
        <location filename="../publishing/publisher.cpp" line="+105"/>
        <source>no output folder given</source>
        <translation>geen uitvoermap opgegeven</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>cannot create output folder %1</source>
        <translation>kan uitvoermap %1 niet aanmaken</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>cannot write into output folder %1</source>
        <translation>kan niet schrijven in uitvoermap %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the web page needs the JSON documents</source>
        <translation>de webpagina heeft de JSON-documenten nodig</translation>
    </message>
    <message>
        <location filename="../publishing/engine.cpp" line="+17"/>
        <source>cannot connect to database %1 on %2:%3: %4</source>
        <translation>kan geen verbinding maken met database %1 op %2:%3: %4</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>change monitor cannot log in as %1: %2</source>
        <translation>het volgen van wijzigingen kan niet inloggen als %1: %2</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>created web page</source>
        <translation>webpagina aangemaakt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>cannot write the web page into %1</source>
        <translation>kan de webpagina niet schrijven in %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../session/databasesession.cpp" line="+27"/>
        <source>Connectie met de database verloren ...
Nieuwe poging in %1 seconden.</source>
        <translation>Connectie met de database verloren ...
Nieuwe poging in %1 seconden.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sluit het programma</source>
        <translation>Sluit het programma</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>database connection lost: %1</source>
        <translation>verbinding met de database verloren: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>database connection restored</source>
        <translation>verbinding met de database hersteld</translation>
    </message>
    <message>
        <location filename="../documents/sections/formatting.cpp" line="+41"/>
        <source>DIS</source>
        <translation>DIS</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+56"/>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <location line="-52"/>
        <location line="+54"/>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>no reaction time</source>
        <translation>geen reactietijd</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>RUP</source>
        <translation>RUP</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>DQ</source>
        <translation>DQ</translation>
    </message>
</context>
<context>
    <name>TargetsDialog</name>
    <message>
        <location filename="../ui/targetsdialog.cpp" line="+34"/>
        <source>Meer servers</source>
        <translation>Meer servers</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Elke server krijgt dezelfde bestanden als de server van het venster, elk op zijn eigen tempo.</source>
        <translation>Elke server krijgt dezelfde bestanden als de server van het venster, elk op zijn eigen tempo.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Toevoegen</source>
        <translation>Toevoegen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Verwijderen</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Letters, cijfers, &quot;-&quot; en &quot;_&quot;; de naam staat voor zijn regels in de console</source>
        <translation>Letters, cijfers, &quot;-&quot; en &quot;_&quot;; de naam staat voor zijn regels in de console</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>SFTP: inloggen met deze sleutel in plaats van het wachtwoord</source>
        <translation>SFTP: inloggen met deze sleutel in plaats van het wachtwoord</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>SFTP: de bekende hostsleutels; leeg: het eigen bestand van het programma</source>
        <translation>SFTP: de bekende hostsleutels; leeg: het eigen bestand van het programma</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SFTP: aanvaard de server met deze vingerafdruk (SHA256:...) en onthoud zijn sleutel</source>
        <translation>SFTP: aanvaard de server met deze vingerafdruk (SHA256:...) en onthoud zijn sleutel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Naam:</source>
        <translation>Naam:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Sleutelbestand:</source>
        <translation>Sleutelbestand:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wachtwoord van de sleutel:</source>
        <translation>Wachtwoord van de sleutel:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bekende hosts:</source>
        <translation>Bekende hosts:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hostsleutel:</source>
        <translation>Hostsleutel:</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>(nieuw)</source>
        <translation>(nieuw)</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Server %1: een naam bestaat uit letters, cijfers, &quot;-&quot; en &quot;_&quot;</source>
        <translation>Server %1: een naam bestaat uit letters, cijfers, &quot;-&quot; en &quot;_&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>De naam %1 is twee keer gegeven</source>
        <translation>De naam %1 is twee keer gegeven</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Server %1: er is geen adres opgegeven</source>
        <translation>Server %1: er is geen adres opgegeven</translation>
    </message>
</context>
<context>
    <name>UpdateDatabaseContentThread</name>
    <message>
        <location filename="../changes/changemonitor.cpp" line="+195"/>
        <source>the change monitor&apos;s query failed</source>
        <translation>de query van het volgen van wijzigingen is mislukt</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>change monitor logged in again as %1</source>
        <translation>het volgen van wijzigingen is opnieuw ingelogd als %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>change monitor cannot log in as %1: %2</source>
        <translation>het volgen van wijzigingen kan niet inloggen als %1: %2</translation>
    </message>
</context>
<context>
    <name>XMLThread</name>
    <message>
        <location filename="../documents/generationdispatcher.cpp" line="+72"/>
        <source>cannot write %1: %2</source>
        <translation>kan %1 niet schrijven: %2</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>nothing written: reading the database failed (%1); trying again</source>
        <translation>niets geschreven: lezen van de database mislukt (%1); nieuwe poging</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>nothing written: competition %1 no longer exists</source>
        <translation>niets geschreven: competitie %1 bestaat niet meer</translation>
    </message>
</context>
</TS>
