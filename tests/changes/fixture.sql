-- Two competitions side by side: 1 is published, 2 is someone else's.
INSERT INTO competitions (id, name) VALUES (1, 'Published meeting'), (2, 'Other meeting');
INSERT INTO eventtypes (id, standardname, fieldtype) VALUES (1, '100m', ' ');
INSERT INTO events (id, competition, name, type, seqno) VALUES
    (10, 1, '100m Men', 1, 1), (11, 1, '100m Women', 1, 2), (20, 2, '100m Other', 1, 1);
INSERT INTO rounds (id, event, seqno, name) VALUES
    (100, 10, 1, 'Final'), (101, 11, 1, 'Final'), (200, 20, 1, 'Final');
INSERT INTO heats (id, round, seqno) VALUES
    (1000, 100, 1), (1001, 101, 1), (2000, 200, 1), (3000, 0, 1);
INSERT INTO athletes (id, lastname, firstname) VALUES (300, 'Ours', 'Anna'), (301, 'Theirs', 'Bert');
INSERT INTO competitors (id, competition, athlete, bib) VALUES (400, 1, 300, '1'), (401, 2, 301, '2');
INSERT INTO participations (id, round, heat) VALUES (5000, 100, 1000), (5001, 101, 1001), (6000, 200, 2000);
INSERT INTO participants (id, participation, competitor) VALUES (1, 5000, 400), (2, 6000, 401);
INSERT INTO results (id, participation, seqno, value) VALUES (1, 5000, 1, 10.5), (2, 6000, 1, 11.5);
INSERT INTO photofinishimages (id, heat, type) VALUES (700, 1000, 'PNG'), (701, 2000, 'PNG');
INSERT INTO whatishappening (type, data, since) VALUES ('Announcement', 'Welcome', now() - interval '1 hour');
-- History from before publishing starts.
INSERT INTO log ("table", table_id, parent_id, "timestamp") VALUES
    ('results', 1, 5000, now() - interval '10 minutes'),
    ('events', 11, 1, now() - interval '5 minutes');
-- New rows get ids past the explicit ones.
SELECT setval(pg_get_serial_sequence(t, 'id'), 10000, false)
    FROM unnest(ARRAY['results', 'photofinishimages', 'whatishappening', 'log', 'participations']) AS t;
